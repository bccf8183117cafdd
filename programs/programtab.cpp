#include "app/main.h"

void TForm1::BuildSettimanaTab() {}
void TForm1::SetProgramPoint(int, int, bool) {}
void TForm1::ShowProgram() {}
void TForm1::btn_addTempClick() {}
void TForm1::proglistboxKeyDown(int) {}
void TForm1::rb_weekClick() {}
void TForm1::btn_saveTempClick() {}
void TForm1::btn_loadTempClick() {}
