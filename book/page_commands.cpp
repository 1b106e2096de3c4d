/*
 * Gives the page commands empty bodies, so calling one changes nothing.
 */
#include "book/page_commands.h"

namespace iconbook {

void AddPage() {}
void InsertPage() {}
void RemovePage() {}
void RetitlePage() {}
void TurnToPage() {}

}  // namespace iconbook
