// network get and set: the Network tab's read and write of the Wi-Fi module's settings.
#include <QDir>
#include <QFile>
#include <cstdio>

#include "cli/results.h"
#include "cli/runner.h"
#include "link/moduleoperations.h"

namespace Cli {

namespace {

// Longer than any pass phrase a module keeps; a longer first line is refused, never cut.
constexpr qint64 MaxPassPhraseBytes = 1024;

// What the read reported, every setting but the pass phrase, which may be missing; nothing when
// the module left one out.
std::optional<Module::Fields> settingsRead(const Module::ReplyEffects &read)
{
    if (!read.netName || !read.useDhcp || !read.ipAddress || !read.gateway || !read.dns)
        return std::nullopt;
    return Module::Fields{.netName = *read.netName,
                          .passPhrase = read.passPhrase.value_or(QString()),
                          .ipAddress = *read.ipAddress,
                          .gateway = *read.gateway,
                          .dns = *read.dns,
                          .useDhcp = *read.useDhcp};
}

Module::Fields withChanges(Module::Fields fields, const NetworkChanges &changes)
{
    fields.netName = changes.netName.value_or(fields.netName);
    fields.useDhcp = changes.useDhcp.value_or(fields.useDhcp);
    fields.ipAddress = changes.ipAddress.value_or(fields.ipAddress);
    fields.gateway = changes.gateway.value_or(fields.gateway);
    fields.dns = changes.dns.value_or(fields.dns);
    return fields;
}

// The first line, without its line end; nothing when it is longer than a pass phrase can be.
// It is read up to its line end, so that a pass phrase typed at a terminal ends with Enter.
std::optional<QString> firstLine(QFile &source)
{
    QByteArray line = source.readLine(MaxPassPhraseBytes + 3); // room for the longest line and its CR LF
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    if (line.size() > MaxPassPhraseBytes)
        return std::nullopt;
    return QString::fromUtf8(line);
}

} // namespace

bool Runner::ReadPassPhrase()
{
    const NetworkChanges &network = invocation.network;
    if (network.passPhraseFrom == PassPhraseFrom::Module)
        return true;
    const bool fromStdin = network.passPhraseFrom == PassPhraseFrom::Stdin;
    const QString source = fromStdin ? QStringLiteral("stdin") : QDir::toNativeSeparators(network.passPhraseFile);
    QFile file(network.passPhraseFile);
    const bool opened = fromStdin ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    const std::optional<QString> line = opened ? firstLine(file) : std::nullopt;
    if (!opened || file.error() != QFileDevice::NoError) {
        FinishWithError(ExitStatus::Usage,
                        tr("Impossibile leggere la password da %1: %2").arg(source, file.errorString()));
        return false;
    }
    if (!line) {
        FinishWithError(ExitStatus::Usage, tr("La password in %1 è troppo lunga.").arg(source));
        return false;
    }
    if (line->isEmpty()) {
        FinishWithError(ExitStatus::Usage, tr("Nessuna password in %1.").arg(source));
        return false;
    }
    passPhrase = *line;
    return true;
}

void Runner::RunNetworkGet(const QString &address)
{
    auto *reading = new ModuleRead(link, address, this);
    connect(reading, &ModuleRead::Finished, this, [this](const Module::ReplyEffects &read) {
        if (const std::optional<Module::Fields> settings = settingsRead(read))
            FinishWithResult(NetworkJson(*settings), NetworkText(*settings));
        else
            FinishWithError(ExitStatus::Failed, IncompleteReplyText());
    });
}

// The Network tab's read, then its write with the changes given: what was not given goes back as
// the module reported it, the pass phrase too unless one was given. Nothing is written when the
// read missed a setting that would go back.
void Runner::RunNetworkSet(const QString &address)
{
    auto *reading = new ModuleRead(link, address, this);
    connect(reading, &ModuleRead::Finished, this, [this, address](const Module::ReplyEffects &read) {
        const std::optional<Module::Fields> settings = settingsRead(read);
        if (!settings || (!passPhrase && !read.passPhrase)) {
            FinishWithError(ExitStatus::Failed, IncompleteReplyText());
            return;
        }
        Module::Fields sent = withChanges(*settings, invocation.network);
        sent.passPhrase = passPhrase.value_or(sent.passPhrase);
        auto *writing = new ModuleWrite(
            link, address, [sent] { return sent; }, this);
        NoteWrite(*writing);
        connect(writing, &ModuleWrite::Finished, this,
                [this, sent] { FinishWithResult(NetworkJson(sent), NetworkText(sent)); });
    });
}

} // namespace Cli
