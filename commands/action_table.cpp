/*
 * Ties command names and key chords to the functions that carry them out, in one table fixed at
 * compile time. FindAction and ActionOfKey search it and return a pointer to the row found, or
 * nullptr; RunAction takes such a row, names the change after it and calls its function. The rows
 * have static storage, so the pointers stay good for the whole run.
 */
#include "commands/action_table.h"

#include <string>

#include "book/book_file.h"
#include "book/kept_book.h"
#include "commands/book_saving.h"
#include "commands/browser.h"
#include "commands/check_book.h"
#include "commands/command_parts.h"
#include "commands/help.h"
#include "commands/icon_commands.h"
#include "commands/icon_moves.h"
#include "commands/import_applications.h"
#include "commands/launch.h"
#include "commands/page_commands.h"
#include "commands/page_turns.h"
#include "commands/undo_commands.h"
#include "desk/desk.h"

namespace iconbook {

namespace {

// "Turn to Page..." shows another page, so the one shown is saved first.
Next TurnToPageAfterSaving(CommandParts& s) {
  // The answer is not looked at: after a failed save Saved has shown its notice, and the turn to
  // another page goes ahead all the same.
  Saved(s, [&] { return SavePage(s.book, s.desk.page); });
  return TurnToPage(s);
}

constexpr KeyPress Named(Key key) {
  return KeyPress::Named(key);
}

// A character's key with Ctrl, and with Ctrl and Shift.
constexpr KeyPress Ctrl(char32_t key) {
  return KeyPress::Typed(key).With(kCtrl);
}
constexpr KeyPress CtrlShift(char32_t key) {
  return KeyPress::Typed(key).With(kCtrl | kShift);
}

// Both lookups stop at the first row that fits, so a name or chord repeated further down would
// never be reached. A row that leaves out the last value is not offered in a kiosk.
constexpr Action kActions[] = {
    {"Next Page",
     {Named(Key::PgDn), Named(Key::Right), Named(Key::WheelDown)},
     "PgDn, Right, wheel down",
     "the next page (saved first)",
     NextPage,
     true},
    {"Previous Page",
     {Named(Key::PgUp), Named(Key::Left), Named(Key::WheelUp)},
     "PgUp, Left, wheel up",
     "the previous page",
     PreviousPage,
     true},
    {"First Page",
     {Named(Key::Home)},
     "Home, End",
     "the first page, the last page",
     FirstPage,
     true},
    {"Last Page", {Named(Key::End)}, "", "", LastPage, true},
    // F10 opens the menus: the desk's own key, not an action.
    {"Help", {Named(Key::F1)}, "F10, F1", "open the menus, this help", HelpCommand, true},
    {"Undo", {Ctrl(U'z')}, "Ctrl+Z, Ctrl+Y", "undo, redo (Ctrl+Shift+Z redoes too)", UndoCommand},
    {"Redo", {CtrlShift(U'z'), Ctrl(U'y')}, "", "", RedoCommand},
    {"Move the Framed Icon a Page On",
     {Named(Key::PgDn).With(kCtrl)},
     "Ctrl+PgDn, Ctrl+PgUp",
     "move the framed icon a page on, back",
     MoveFramedIconToNextPage},
    {"Move the Framed Icon a Page Back",
     {Named(Key::PgUp).With(kCtrl)},
     "",
     "",
     MoveFramedIconToPreviousPage},
    {"Run...", {}, "", "", BrowseAndRun},
    {"Import Applications...", {}, "", "", ImportApplications},
    {"DOS Shell", {}, "", "", DosShellCommand},
    {"Exit", {}, "", "", ExitCommand},
    {"Add a Page", {}, "", "", AddPage},
    {"Insert a Page", {}, "", "", InsertPage},
    {"Remove a Page", {}, "", "", RemovePage},
    {"Retitle this Page", {}, "", "", RetitlePage},
    {"Turn to Page...", {}, "", "", TurnToPageAfterSaving, true},
    {"Move an Icon to Page...", {}, "", "", MoveIconToPageCommand},
    {"Add an Icon", {}, "", "", AddIcon},
    {"Remove an Icon", {}, "", "", RemoveIcon},
    {"Alter an Icon's Properties", {}, "", "", AlterIcon},
    {"Check the Book...", {}, "", "", CheckTheBook},
};

const Action* ActionOfChord(KeyPress key) {
  for (const Action& action : kActions)
    for (const KeyPress& bound : action.keys)
      if (!bound.empty() && bound.SameChord(key)) return &action;
  return nullptr;
}

}  // namespace

std::span<const Action> Actions() {
  return kActions;
}

const Action* FindAction(std::string_view name) {
  for (const Action& action : kActions)
    if (name == action.name) return &action;
  return nullptr;
}

// The exact chord goes first, or Ctrl+PgDn would turn the page instead of moving the framed icon.
// Ctrl+Home fits no row, so its bare key is tried and gives First Page; a typed character such as
// Ctrl+Q gets no second try.
const Action* ActionOfKey(KeyPress key) {
  if (const Action* action = ActionOfChord(key)) return action;
  if (key.named() && key.modifiers() != kNoModifiers) return ActionOfChord(key.Bare());
  return nullptr;
}

Next RunAction(CommandParts& s, const Action& action) {
  std::string label(action.name);
  // "Import Applications..." goes from 22 characters to 19 here.
  if (label.ends_with("...")) label.resize(label.size() - 3);
  // Held until the function has returned, so it spans the whole command; label is declared first
  // and so outlives it.
  const ChangeNamed named(s.book, label);
  return action.run(s);
}

}  // namespace iconbook
