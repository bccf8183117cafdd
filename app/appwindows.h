#pragma once

// Creates the main window and the four dialogs in start-up order (Form1, waitform,
// SensorName, RegSensor, myDialogForm), and destroys them again. The program entry and the
// tests that drive the real window both use these.
void CreateAppWindows();
void DestroyAppWindows();
