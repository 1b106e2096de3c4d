#pragma once
// The menu commands that change the icons of the current page.

namespace iconbook {

void AddIcon();
void RemoveIcon();
void AlterIcon();

}  // namespace iconbook
