#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;
class QTimer;
struct mosquitto;
struct mosquitto_message;

// One connection to an MQTT broker, driven by the event loop: libmosquitto's socket is watched
// with notifiers, so nothing blocks and no other thread runs. A refused or lost connection is
// tried again after 1 s, then after waits that double up to 60 s; Connected tells each connection
// made (the moment to subscribe and publish the retained state again). A message published while
// the broker is away is dropped.
class MqttConnection : public QObject {
    Q_OBJECT
public:
    struct Settings {
        QString host = QStringLiteral("localhost");
        int port = 1883;
        QString clientId;
        QString username;  // none when empty
        QString password;  // never logged
        QString caFile;    // TLS with this certificate authority's file; plain TCP when empty
        QString willTopic; // published by the broker, retained, when the connection dies
        QByteArray willPayload;
        int keepAliveSeconds = 30;
    };

    explicit MqttConnection(Settings settings, QObject *parent = nullptr);
    ~MqttConnection() override;

    // Starts connecting; false, with why, when the settings cannot be used (a CA file that cannot
    // be read, ...).
    bool Start(QString *problem);
    // Publishes at QoS 1.
    void Publish(const QString &topic, const QByteArray &payload, bool retain);
    void Subscribe(const QString &pattern);
    // Publishes a last retained message and ends the connection cleanly (the broker then keeps
    // the will to itself), waiting at most timeoutMs for the bytes to go out. No new attempt
    // follows.
    void Close(const QString &topic, const QByteArray &payload, int timeoutMs);
    bool IsConnected() const { return connected; }

signals:
    void Connected();
    void Disconnected();
    void MessageReceived(const QString &topic, const QByteArray &payload);

private:
    static void onConnect(mosquitto *, void *self, int result);
    static void onMessage(mosquitto *, void *self, const mosquitto_message *message);
    void Attempt();
    void Watch();
    void Service(int rc); // after each of libmosquitto's loop calls: a failure ends the connection
    void ConnectionLost();
    void ScheduleAttempt();
    void WantWrite();

    Settings settings;
    mosquitto *client = nullptr;
    QSocketNotifier *readable = nullptr;
    QSocketNotifier *writable = nullptr;
    QTimer *housekeeping = nullptr; // keep-alive pings and QoS retries
    QTimer *retry = nullptr;
    int retrySeconds = 1;
    bool attempted = false;
    bool connected = false;
    bool closed = false;
};
