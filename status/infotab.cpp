#include "app/main.h"

void TForm1::BuildInfoTab() {}
void TForm1::RequestStatus() {}
void TForm1::InfoShow() {}
void TForm1::reloadbutTab1Click() {}
void TForm1::StatusReply(const TpktRecord &) {}
void TForm1::NameReply(const TpktRecord &) {}
