#include "link/tcpclient.h"

TcpLineClient::TcpLineClient(QObject *parent) : QObject(parent) {}
void TcpLineClient::SetHost(const QString &h) { host = h; }
QString TcpLineClient::Host() const { return host; }
bool TcpLineClient::IsConnected() const { return false; }
void TcpLineClient::Disconnect() {}
