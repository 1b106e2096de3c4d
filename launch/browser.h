#pragma once
// "Run...": browse the directories for any program and run it through the launch form.

namespace iconbook {

void BrowseAndRun();

}  // namespace iconbook
