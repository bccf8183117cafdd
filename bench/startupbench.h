#pragma once

// Times the tool's window from the program's start to its first paint, side by side with empty
// five-tab windows, and prints the figures; false when a probe did not show its window.
bool BenchStartup();
