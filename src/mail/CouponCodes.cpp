#include "mail/CouponCodes.h"

#include "settings/AppState.h"
#include "settings/Settings.h"
#include "platform/DateTimes.h"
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

QString CreateCouponCode() {
    // Style 0 is a style of its own (and the one a missing setting stands for); a stored
    // value that names no style makes no code.
    const qint64 style =
        Settings::Has(SettingKey::CouponCodeStyle) ? Settings::Number(SettingKey::CouponCodeStyle, 0, 2, -1) : 0;
    return style >= 0 ? CreateCouponCode(int(style), QDate::currentDate()) : QString();
}

bool StoreCouponCode(const QString& mailingIdentifier, const QString& recipient, const QString& couponCode) {
    return App().DBMailArchive.Exec(
        QStringLiteral("INSERT INTO Extras (IDTag, MailingIDTag, Recipient, CouponCode, AdditionDate) "
                       "VALUES (?, ?, ?, ?, ?)"),
        {CreateUniqueIdentifier(false, false, true), mailingIdentifier, recipient, couponCode, SqlDateTimeNow()});
}
