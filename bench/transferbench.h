#pragma once

class E2eFixture;

// Times the program read and the program write (8 exchanges each) through the window's buttons
// and prints the figures; false, after saying why, when a transfer did not complete.
bool PrintTransferFigures(E2eFixture &fixture);
