#include "mail/CouponCodes.h"

#include "settings/AppState.h"
#include "settings/Settings.h"
#include "storage/Identifiers.h"

#include <QRandomGenerator>

namespace {

// QRandomGenerator::system() draws from the operating system's secure source.
int Draw(int lowest, int highest) { return int(QRandomGenerator::system()->bounded(lowest, highest + 1)); }

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

QString CreateCouponCode(int style, const QDate& today) {
    switch (style) {
    case 0:
        return QString::number(Draw(1000, 9999));
    case 1: {
        QString code;
        for (int i = 0; i < 3; ++i) code += QStringLiteral("%1").arg(Draw(0, 255), 2, 16, QLatin1Char('0')).toUpper();
        return code;
    }
    case 2: {
        const QString year = QStringLiteral("%1").arg(today.year(), 4, 10, QLatin1Char('0'));
        const QString code = TwoDigits(today.month()) + year.left(2) + u'-' + year.right(2) + TwoDigits(today.day()) +
                             u'-' + QString::number(Draw(1000, 9999)) + u'-' + QString::number(Draw(1000, 9999));
        int sum = 0;
        for (QChar c : code)
            if (c.isDigit()) sum += c.digitValue();
        return code + u'-' + QString::number(sum);
    }
    default:
        return QString();
    }
}

namespace {
int ConfiguredStyle() { return int(Settings::Number(DeclaredSetting::CouponCodeStyle)); }
}  // namespace

QString CreateCouponCode() { return CreateCouponCode(ConfiguredStyle(), QDate::currentDate()); }

qint64 CouponCodeCount(int style) {
    switch (style) {
    case 0: return 9000;
    case 1: return qint64(1) << 24;
    case 2: return qint64(9000) * 9000;
    default: return 0;
    }
}

QString CreateCouponCode(const QSet<QString>& given) {
    const int style = ConfiguredStyle();
    const QDate today = QDate::currentDate();
    QString code = CreateCouponCode(style, today);
    // Fewer given codes than the style makes leaves at least one of its codes free, so
    // the draws end; near the count they take longer, which only a mailing of about as
    // many recipients as the style has codes meets.
    if (given.size() >= CouponCodeCount(style)) return code;
    while (given.contains(code)) code = CreateCouponCode(style, today);
    return code;
}

bool StoreCouponCode(const QString& mailingIdentifier, const QString& recipient, const QString& couponCode) {
    return App().DBMailArchive.Exec(
        QStringLiteral("INSERT INTO Extras (IDTag, MailingIDTag, Recipient, CouponCode, AdditionDate) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {CreateUniqueIdentifier(false, false, true), mailingIdentifier, recipient, couponCode, QVariant()});
}
