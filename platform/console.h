#pragma once

// What the programs write on their standard streams, as the user reads it.

#include <string_view>

namespace platform {

enum class StandardStream { Output, Error };

// Writes UTF-8 text to standard output or standard error. A Windows console
// gets it as UTF-16, so that Cyrillic shows whatever the console's code page;
// a file or a pipe gets the UTF-8 bytes as they are. A windowed Windows
// program, which has no console of its own, writes to the console of the
// program that started it (cmd, PowerShell) and lets go of it afterwards, so
// closing that console does not end the program. False when the stream leads
// nowhere or the write failed.
bool WriteStandard(StandardStream stream, std::string_view utf8);

// Shows UTF-8 text in the system's own message box, for a windowed program
// started with nowhere to write (from a shortcut or Explorer on Windows).
// Does nothing where the system has no such box without the toolkit.
void ShowSystemMessage(std::string_view title, std::string_view utf8, bool error);

}  // namespace platform
