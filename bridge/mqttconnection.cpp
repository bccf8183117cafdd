/*
 * Drives libmosquitto from Qt's event loop instead of from a thread of its own. Attempt starts a
 * non-blocking connect, and Watch then puts read and write notifiers on the client's socket and
 * starts a one-second housekeeping timer. Every loop call they make goes through Service, which
 * either keeps the write notifier on only while libmosquitto has bytes queued or ends the
 * connection. ConnectionLost and ScheduleAttempt retry with a doubling wait, which onConnect
 * resets once the broker accepts. Close sets closed, so no retry follows, and flushes a last
 * message.
 */
#include "bridge/mqttconnection.h"

#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <mosquitto.h>
#include <mutex>

namespace {
constexpr int QosAtLeastOnce = 1;
constexpr int FirstRetrySeconds = 1;
constexpr int LongestRetrySeconds = 60;
constexpr int HousekeepingMs = 1000;

void initialiseLibraryOnce()
{
    // call_once limits the library's global initialisation to a single call, however many
    // connections are built.
    static std::once_flag done;
    std::call_once(done, [] { mosquitto_lib_init(); });
}

QString errorText(int code) { return QString::fromUtf8(mosquitto_strerror(code)); }
} // namespace

MqttConnection::MqttConnection(Settings settings, QObject *parent)
    : QObject(parent), settings(std::move(settings)), housekeeping(new QTimer(this)), retry(new QTimer(this))
{
    initialiseLibraryOnce();
    const QByteArray id = this->settings.clientId.toUtf8();
    // An empty client id is passed as null, which with a clean session lets libmosquitto pick a
    // random id. This object is the userdata that the static callbacks cast back.
    client = mosquitto_new(id.isEmpty() ? nullptr : id.constData(), true, this);
    mosquitto_connect_callback_set(client, &MqttConnection::onConnect);
    mosquitto_message_callback_set(client, &MqttConnection::onMessage);
    housekeeping->setInterval(HousekeepingMs);
    // mosquitto_loop_misc does the keep-alive pings and other timed work; a failure there is
    // treated as a lost connection.
    connect(housekeeping, &QTimer::timeout, this, [this] { Service(mosquitto_loop_misc(client)); });
    retry->setSingleShot(true);
    connect(retry, &QTimer::timeout, this, &MqttConnection::Attempt);
}

MqttConnection::~MqttConnection()
{
    if (connected)
        mosquitto_disconnect(client);
    mosquitto_destroy(client);
}

bool MqttConnection::Start(QString *problem)
{
    if (!settings.username.isEmpty()) {
        const QByteArray user = settings.username.toUtf8();
        const QByteArray password = settings.password.toUtf8();
        // An empty password is sent as none, so the broker sees only the user name.
        mosquitto_username_pw_set(client, user.constData(), password.isEmpty() ? nullptr : password.constData());
    }
    if (!settings.caFile.isEmpty()) {
        const QByteArray caFile = settings.caFile.toLocal8Bit();
        if (const int rc = mosquitto_tls_set(client, caFile.constData(), nullptr, nullptr, nullptr, nullptr);
            rc != MOSQ_ERR_SUCCESS) {
            *problem = tr("Il certificato %1 non si può usare: %2").arg(settings.caFile, errorText(rc));
            return false;
        }
    }
    if (!settings.willTopic.isEmpty()) {
        const QByteArray topic = settings.willTopic.toUtf8();
        // The will must be set before connecting because it travels in the CONNECT packet; it is
        // retained and sent at QoS 1.
        mosquitto_will_set(client, topic.constData(), int(settings.willPayload.size()),
                           settings.willPayload.constData(), QosAtLeastOnce, true);
    }
    Attempt();
    return true;
}

// A connect that fails at once (refused, no route) is tried again later; one under way completes
// as the socket becomes writable.
void MqttConnection::Attempt()
{
    const QByteArray host = settings.host.toUtf8();
    // The first call connects with the host, port and keep-alive; because attempted stays true
    // from then on, later calls go through reconnect, which reuses those values.
    const int rc = std::exchange(attempted, true)
                       ? mosquitto_reconnect_async(client)
                       : mosquitto_connect_async(client, host.constData(), settings.port, settings.keepAliveSeconds);
    if (rc != MOSQ_ERR_SUCCESS) {
        // Only a retry is scheduled here, since no notifiers exist for a connect that never
        // started.
        ScheduleAttempt();
        return;
    }
    Watch();
}

void MqttConnection::Watch()
{
    const int socket = mosquitto_socket(client);
    // New notifiers are made for each attempt, because the socket is read afresh from the client
    // every time.
    readable = new QSocketNotifier(socket, QSocketNotifier::Read, this);
    connect(readable, &QSocketNotifier::activated, this, [this] { Service(mosquitto_loop_read(client, 1)); });
    writable = new QSocketNotifier(socket, QSocketNotifier::Write, this);
    connect(writable, &QSocketNotifier::activated, this, [this] { Service(mosquitto_loop_write(client, 1)); });
    housekeeping->start();
}

void MqttConnection::Service(int rc)
{
    if (rc != MOSQ_ERR_SUCCESS) {
        ConnectionLost();
        return;
    }
    // After each successful loop call the write notifier follows mosquitto_want_write, so a socket
    // with nothing to send does not keep waking the loop.
    WantWrite();
}

void MqttConnection::WantWrite()
{
    if (writable)
        writable->setEnabled(mosquitto_want_write(client));
}

void MqttConnection::ConnectionLost()
{
    // The notifiers are deleted before the retry so they stop firing on the old socket;
    // Disconnected is emitted only after a Connected.
    delete std::exchange(readable, nullptr);
    delete std::exchange(writable, nullptr);
    housekeeping->stop();
    if (std::exchange(connected, false))
        emit Disconnected();
    ScheduleAttempt();
}

void MqttConnection::ScheduleAttempt()
{
    // A retry that is already pending is not started twice, and after Close no retry starts at
    // all.
    if (closed || retry->isActive())
        return;
    // Successive failures wait 1, 2, 4, 8, 16 and 32 s, then 60 s each time, because the next
    // doubling, 64, is capped at 60.
    retry->start(retrySeconds * 1000);
    retrySeconds = std::min(retrySeconds * 2, LongestRetrySeconds);
}

void MqttConnection::Publish(const QString &topic, const QByteArray &payload, bool retain)
{
    const QByteArray name = topic.toUtf8();
    mosquitto_publish(client, nullptr, name.constData(), int(payload.size()), payload.constData(), QosAtLeastOnce,
                      retain);
    // Enabling the write notifier lets the queued packet go out on the next turn of the loop.
    WantWrite();
}

void MqttConnection::Subscribe(const QString &pattern)
{
    const QByteArray name = pattern.toUtf8();
    mosquitto_subscribe(client, nullptr, name.constData(), QosAtLeastOnce);
    WantWrite();
}

// libmosquitto sends the disconnect after what was queued before it, and closes the socket once
// it has gone.
void MqttConnection::Close(const QString &topic, const QByteArray &payload, int timeoutMs)
{
    closed = true;
    retry->stop();
    housekeeping->stop();
    delete std::exchange(readable, nullptr);
    delete std::exchange(writable, nullptr);
    // Without a connection nothing can be sent, so Close returns right after stopping the timers
    // and notifiers.
    if (!std::exchange(connected, false))
        return;
    Publish(topic, payload, true);
    mosquitto_disconnect(client);
    const QDeadlineTimer deadline(timeoutMs);
    // The loop runs in 50 ms slices until libmosquitto closes the socket (mosquitto_socket then
    // gives -1) or the deadline passes, so the caller blocks for about timeoutMs at most.
    while (mosquitto_socket(client) != -1 && !deadline.hasExpired())
        if (mosquitto_loop(client, 50, 1) != MOSQ_ERR_SUCCESS)
            break;
}

// Both run inside the loop calls above, on this object's thread.
void MqttConnection::onConnect(mosquitto *, void *self, int result)
{
    auto *connection = static_cast<MqttConnection *>(self);
    if (result != 0)
        return; // refused by the broker: the connection closes, and is tried again
    connection->connected = true;
    // Only an accepted connection resets the backoff, so a broker that keeps refusing keeps
    // getting the longer waits.
    connection->retrySeconds = FirstRetrySeconds;
    emit connection->Connected();
}

void MqttConnection::onMessage(mosquitto *, void *self, const mosquitto_message *message)
{
    auto *connection = static_cast<MqttConnection *>(self);
    // The payload is copied by its length, payloadlen, so it may be empty or hold binary data.
    emit connection->MessageReceived(QString::fromUtf8(message->topic),
                                     QByteArray(static_cast<const char *>(message->payload), message->payloadlen));
}
