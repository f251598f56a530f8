#include "storage/SystemDataReport.h"

#include "platform/DateTimes.h"
#include "storage/HealthReport.h"
#include "storage/SecretMasking.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QNetworkInterface>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSysInfo>

namespace SystemDataReport {
namespace {
const QChar kLineEnd = u'\n';

class Writer {
public:
    void Text(const QString& text) { Append(text, false); }
    void Line(const QString& text = QString()) { Append(text + kLineEnd, false); }
    // A header line and the empty line behind it, highlighted as one run.
    void Header(const QString& header) { Append(header + kLineEnd + kLineEnd, true); }
    QList<Piece> Take() { return std::move(m_pieces); }

private:
    void Append(const QString& text, bool header) {
        if (text.isEmpty()) return;
        if (!m_pieces.isEmpty() && m_pieces.last().header == header)
            m_pieces.last().text += text;
        else
            m_pieces.append(Piece{text, header});
    }
    QList<Piece> m_pieces;
};
}  // namespace

QString SettingText(const QString& key, const QVariant& value) {
    const QString text = value.typeId() == QMetaType::Bool ? (value.toBool() ? QStringLiteral("True") : QStringLiteral("False"))
                                                           : value.toString();
    return SecretMasking::SettingText(key, text);
}

QString Tail(const QString& text) {
    if (text.size() <= kLogTailCharacters) return text;
    QString tail = text.right(kLogTailCharacters);
    if (!tail.isEmpty() && tail.at(0).isLowSurrogate()) tail.remove(0, 1);
    return tail;
}

Facts CollectFacts() {
    Facts facts;
    facts.now = QDateTime::currentDateTime();
    facts.operatingSystem = QSysInfo::prettyProductName();

    const QFileInfo program(QCoreApplication::applicationFilePath());
    facts.programName = program.fileName();
    facts.programSize = program.size();
    facts.programPath = QDir::toNativeSeparators(program.absoluteFilePath());

    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        const auto entries = iface.addressEntries();
        if (entries.isEmpty()) {
            facts.interfaces.append(InterfaceFacts{QString(), iface.hardwareAddress(), QString()});
            continue;
        }
        for (const QNetworkAddressEntry& entry : entries)
            facts.interfaces.append(InterfaceFacts{entry.ip().toString(), iface.hardwareAddress(),
                                                   entry.netmask().toString()});
    }

    facts.settings = App().ConfigDetails;

    QString log;
    facts.logReadable = HealthReport::ReadLogFile(0, &log, &facts.logErrorCode);
    facts.logTail = Tail(log);

    // The process environment is what the "env" command would print, read without a
    // shell and without waiting.
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QStringList names = environment.keys();
    for (const QString& name : names) facts.environment.append({name, environment.value(name)});
    return facts;
}

QString WanLine(const std::optional<int>& code) {
    if (!code) return QStringLiteral("WAN: Checking...");
    return *code >= 1 ? QStringLiteral("WAN: Yes (Code: %1)").arg(*code) : QStringLiteral("WAN: No (Code: %1)").arg(*code);
}

QList<Piece> Build(const Facts& facts) {
    Writer out;
    out.Header(QStringLiteral("[0 - Report]"));
    out.Line(SqlDateTime(facts.now));
    out.Line();

    out.Header(QStringLiteral("[1 - Software]"));
    out.Line(HealthReport::ProductLine());
    out.Line(facts.operatingSystem);
    out.Line(facts.programName + QStringLiteral(" | ") + QString::number(facts.programSize) + QStringLiteral(" | ") +
             facts.programPath);

    out.Line();
    out.Header(QStringLiteral("[2 - Multimedia]"));
    out.Text(QStringLiteral("Screen: "));
    for (const ScreenFacts& screen : facts.screens)
        out.Line(QStringLiteral("%1 * %2 | %3").arg(screen.width).arg(screen.height).arg(screen.depth));
    if (facts.screens.isEmpty()) out.Line();  // keep the sound line on a line of its own
    out.Line(facts.soundOk ? QStringLiteral("Sound: OK") : QStringLiteral("Sound: ERROR"));

    out.Line();
    out.Header(QStringLiteral("[3 - Network]"));
    out.Line(WanLine(facts.wanCode));
    if (facts.interfaces.isEmpty())
        out.Line(QStringLiteral("No network interface detected."));
    for (const InterfaceFacts& iface : facts.interfaces)
        out.Line(iface.ip + QStringLiteral(" | ") + iface.mac + QStringLiteral(" | ") + iface.mask);

    out.Line();
    out.Header(QStringLiteral("[4 - Software Configuration]"));
    QStringList keys = facts.settings.keys();
    std::sort(keys.begin(), keys.end());
    for (const QString& key : keys) out.Line(key + QStringLiteral(": ") + SettingText(key, facts.settings.value(key)));

    out.Line();
    out.Header(QStringLiteral("[5 - Logfile]"));
    if (facts.logReadable)
        out.Text(facts.logTail);
    else
        out.Line(QStringLiteral("The current log file could not be read (error code %1).").arg(facts.logErrorCode));

    out.Line();
    out.Header(QStringLiteral("[6 - System Environmental Variables]"));
    QString environment;
    for (const auto& [name, value] : facts.environment)
        environment += name + u'=' + (SecretMasking::IsSecretName(name) ? SecretMasking::Masked(value) : value) + kLineEnd;
    out.Text(environment);
    out.Line();
    return out.Take();
}

QString PlainText(const QList<Piece>& pieces) {
    QString text;
    for (const Piece& piece : pieces) text += piece.text;
    return text;
}

QString SuggestedFileName() { return QStringLiteral("Ondr.SystemData.txt"); }

}  // namespace SystemDataReport
