#pragma once

class MainWindow;

// Times the week view's repaint and the listing's refresh on a weekly program of one point a
// minute, and prints the figures; false when the week view could not be opened.
bool BenchWeekView(MainWindow &form);
