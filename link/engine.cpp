#include "app/main.h"

void TForm1::ParseFrame(const QString &) {}
void TForm1::OpenConnection(bool, std::uint8_t) {}
void TForm1::ProcessTask() {}
void TForm1::ProcessPacket() {}
void TForm1::IdTCPClient1Connected() {}
void TForm1::IdTCPClient1Disconnected() {}
void TForm1::Timer_readtcpTimer() {}
void TForm1::Timer_commTimer() {}
void TForm1::Timer_openconnTimer() {}
