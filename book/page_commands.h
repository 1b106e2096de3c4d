#pragma once
// The menu commands that change the book's pages or the page shown.

namespace iconbook {

void AddPage();
void InsertPage();
void RemovePage();
void RetitlePage();
// Expects the current page to have been saved (the dispatch does it).
void TurnToPage();

}  // namespace iconbook
