#pragma once
// What a command, a key or a press leaves the main loop to do next.

namespace iconbook {

enum class Next {
  Stay,        // go on polling: the desk shows what it should
  ReloadPage,  // load page CurrentPage from the book and draw it
  Quit,        // end the run: the shutdown saves the page, then execute.bat runs
};

}  // namespace iconbook
