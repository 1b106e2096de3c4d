/*
 * Gives the icon commands empty bodies, so calling one changes nothing.
 */
#include "book/icon_commands.h"

namespace iconbook {

void AddIcon() {}
void RemoveIcon() {}
void AlterIcon() {}

}  // namespace iconbook
