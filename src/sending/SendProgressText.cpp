/*
 * Builds the multi-line progress text from a run's progress and a moment in microseconds. The
 * helpers format elapsed time, size and subject, and the status function joins their results with
 * the localized labels.
 */
#include "sending/SendProgressText.h"

#include "platform/DateTimes.h"
#include "platform/EngineStatus.h"
#include "platform/Localized.h"
#include "texts/SayThreads.h"

#include <cmath>

namespace {
constexpr int kSubjectLength = 50;
const QString kLineBreak = QStringLiteral("\n");
}  // namespace

QString ElapsedTimeText(double seconds) {
    // The negated test also turns NaN into 0, which a plain "seconds <= 0" would let through.
    if (!(seconds > 0)) seconds = 0;
    const qint64 minutes = qint64(std::floor(seconds / 60.0));
    // Fractions are cut, not rounded: 125.7 seconds gives 2 minutes and 5, shown as "2:05". There
    // is no hours part, so 3600 seconds reads "60:00".
    const qint64 rest = qint64(seconds - double(minutes) * 60.0);
    return QString::number(minutes) + u':' + QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
}

QString MailingSizeText(quint64 bytes) {
    // The limit is 1024 * 1024 bytes: exactly that many become 1.00 MB, one byte fewer is still
    // given in KB.
    if (bytes >= 1048576) return ShownDecimal(QString::number(double(bytes) / 1024.0 / 1024.0, 'f', 2)) + QStringLiteral(" MB");
    return ShownDecimal(QString::number(double(bytes) / 1024.0, 'f', 2)) + QStringLiteral(" KB");
}

QString SubjectForProgress(const QString& subject) {
    // Counted in characters (code points): a surrogate pair is never split.
    const QList<uint> characters = subject.toUcs4();
    // A subject of exactly 50 characters stays whole; one of 51 loses its last character to the
    // dots.
    if (characters.size() <= kSubjectLength) return subject + QStringLiteral(" → ");
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), kSubjectLength) +
           QStringLiteral("... → ");
}

QString GetSendMailingStatus(const SendProgress& p, double nowMicroseconds) {
    if (p.status == EngineStatus::Waiting) return QString();
    const double elapsed = (nowMicroseconds - p.startTime) / 1000000.0;
    QString text = QStringLiteral("● ") + SayThreads::InfoMailing() + u' ' + SubjectForProgress(p.subject) +
                   MailingSizeText(p.mailingSize) + kLineBreak + kLineBreak;
    text += SayThreads::InfoMailingRecipientsTotal() + u' ' + ShownCount(p.recipientsTotal.value_or(0)) +
            QStringLiteral(" | ") + SayThreads::InfoElapsedTime() + u' ' + ElapsedTimeText(elapsed) + kLineBreak;
    text += SayThreads::InfoMailingSuccessfullySentMessages() + u' ' + ShownCount(p.recipientsSent) + kLineBreak;
    text += SayThreads::InfoMailingFailedMessages() + u' ' + ShownCount(p.recipientsFailed);
    return text;
}

QString GetSendMailingStatus(const SendProgress& progress) { return GetSendMailingStatus(progress, MicrosecondClock()); }
