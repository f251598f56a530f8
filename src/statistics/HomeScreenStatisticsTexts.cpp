// The two texts of the start page's statistics, composed from one run's figures.
#include "statistics/HomeScreenStatistics.h"

#include "platform/Localized.h"
#include "settings/Settings.h"
#include "texts/SayProject.h"
#include "texts/TextComposition.h"
#include "values/ValueForms.h"

#include <QLocale>

namespace {
const QString kI4 = QStringLiteral("    ");
// The deeper indent marks lines that break down the total above them.
const QString kI9 = QStringLiteral("         ");
const QString kBullet = QStringLiteral("● ");

QString Count(qint64 n) { return ShownCount(n); }
// Zero takes the plural form, as do all numbers other than 1.
QString Pick(qint64 n, const QString& one, const QString& many) { return n == 1 ? one : many; }

// part × scale / total rounded half up (total > 0, figures never negative).
qint64 RoundedRatio(qint64 part, qint64 scale, qint64 total) { return (2 * part * scale + total) / (2 * total); }
}  // namespace

QString HomeScreenStatistics::Share(qint64 part, qint64 total) { return QString::number(TextComposition::WholePercent(part, total)); }

QString HomeScreenStatistics::Average(qint64 part, qint64 total) {
    // Works in whole hundredths to avoid floating point: 5 of 3 gives (2 × 5 × 100 + 3) / 6 = 167.
    // A total of 0 gives 0 instead of a division by zero.
    const qint64 hundredths = total <= 0 ? 0 : RoundedRatio(part, 100, total);
    // The first decimal is always written, the second only when it is not 0: 167 becomes "1.67",
    // 250 "2.5", 200 "2.0" and 5 "0.05".
    QString text = QString::number(hundredths / 100) + u'.' + QString::number(hundredths % 100 / 10);
    if (hundredths % 10 != 0) text += QString::number(hundredths % 10);
    return ShownDecimal(text);
}

QString HomeScreenStatistics::FirstText(const Figures& f) {
    namespace S = SayProject;
    const QString L = ValueForms::LineEnd();
    QString t = kBullet + S::OverallStatsUserProfilesOverview() + L + L;
    t += kI4 + Count(f.profiles) + u' ' + Pick(f.profiles, S::OverallStatsTotalProfile(), S::OverallStatsTotalProfiles()) + L;
    // The shares need a total above 0. Without profiles the breakdown and the 30-day lines are
    // left out.
    if (f.profiles != 0) {
        // Every profile whose status is not exactly "OK", whatever else it holds.
        const qint64 others = f.profiles - f.active;
        t += kI9 + Count(f.active) + u' ' + Pick(f.active, S::OverallStatsActiveProfile(), S::OverallStatsActiveProfiles()) +
             QStringLiteral(" (") + Share(f.active, f.profiles) + QStringLiteral(" % ") + S::OverallStatsOfTotalProfiles() +
             QStringLiteral(").") + L;
        // Both shares are rounded on their own and need not add up to 100: with 1 of 8 profiles
        // active they are 13 and 88.
        t += kI9 + Count(others) + u' ' + Pick(others, S::OverallStatsOtherProfile(), S::OverallStatsOtherProfiles()) +
             QStringLiteral(" (") + Share(others, f.profiles) + QStringLiteral(" % ") + S::OverallStatsOfTotalProfiles() +
             QStringLiteral(").") + L + L;
        t += kI4 + Count(f.fresh) + u' ' +
             Pick(f.fresh, S::OverallStatsNewProfileSince30Days(), S::OverallStatsNewProfilesSince30Days()) + L;
        t += kI4 + Count(f.updated) + u' ' +
             Pick(f.updated, S::OverallStatsUpdatedProfileSince30Days(), S::OverallStatsUpdatedProfilesSince30Days()) + L + L;
    } else {
        // Keeps the blank line before the next heading, which the other branch writes with its
        // last figure.
        t += L;
    }
    t += kBullet + S::OverallStatsListsLanguagesOverview() + L + L;
    t += kI4 + Count(f.lists) + u' ' + Pick(f.lists, S::OverallStatsTotalMailingList(), S::OverallStatsTotalMailingLists()) +
         QStringLiteral(" (") + Count(f.internal) + u' ' + S::OverallStatsInternalLists() + QStringLiteral(").") + L;
    // Without a language marked as default a dash stands in for its label.
    const QString label = f.defaultLabel.isEmpty() ? QStringLiteral("–") : f.defaultLabel;
    t += kI4 + Count(f.languages) + u' ' + Pick(f.languages, S::OverallStatsLanguage(), S::OverallStatsLanguages()) + u' ' +
         label + u' ' + S::OverallStatsDefaultLanguage();
    return t;
}

// The self-service and scheduler lines come from the settings at the time of this call, while
// "now" is the moment the run began.
QString HomeScreenStatistics::SecondText(const Figures& f, const QDateTime& now) {
    namespace S = SayProject;
    const QString L = ValueForms::LineEnd();
    QString t = kBullet + S::OverallStatsSubscriptionsOverview() + L + L;
    // The lines below need not add up to this total: an entry in another state appears only here,
    // and merged entries of one profile can appear in several lines.
    t += kI4 + Count(f.entries) + u' ' +
         Pick(f.entries, S::OverallStatsTotalSubscription(), S::OverallStatsTotalSubscriptions()) + L;
    if (f.profiles != 0) {
        // The average is taken over all profiles, including those without a subscription or with
        // another status: 5 subscriptions among 2 profiles show as 2.5.
        t += kI9 + Count(f.subscribed) + u' ' + Pick(f.subscribed, S::OverallStatsSubscription(), S::OverallStatsSubscriptions()) +
             QStringLiteral(" (ø ") + Average(f.subscribed, f.profiles) + u' ' + S::OverallStatsSubscriptionsForEachProfile() +
             QStringLiteral(").") + L;
        t += kI9 + Count(f.optIn) + u' ' + S::OverallStatsOptInWaiters() + u'.' + L;
        t += kI9 + Count(f.optOut) + u' ' + S::OverallStatsOptOutWaiters() + u'.' + L + L;
    } else {
        t += L;
    }
    t += kBullet + S::OverallStatsSelfServiceOverview() + L + L;
    QString selfService;
    // The main switch goes first: when it is off, the interval setting is not looked at.
    if (!Settings::Flag(SettingKey::SelfServiceStatus)) {
        selfService = S::SelfServiceDisabled() + u'.';
    } else if (Settings::Flag(SettingKey::SelfServiceRunAtIntervals)) {
        // The interval is stored in microseconds.
        const double minutes = double(Settings::Number(DeclaredSetting::SelfServiceInterval)) / 1000000.0 / 60.0;
        // Up to 15 significant digits without trailing zeros: 900000000 microseconds show as 15,
        // 90000000 as 1.5. The decimal sign is a point in every locale.
        selfService = S::SelfServiceEnabled() + QStringLiteral(" (") + S::RunsAutomaticallyEvery() + QStringLiteral(": ") +
                      QString::number(minutes, 'g', 15) + u' ' + S::Minutes() + QStringLiteral(").");
    } else {
        selfService = S::SelfServiceEnabled() + QStringLiteral(" (") + S::SelfServiceManualExecutionOnly() + QStringLiteral(").");
    }
    t += kI4 + selfService + L;
    t += kI4 + (Settings::Flag(SettingKey::ScheduledMailingsStatus) ? S::SchedulerEnabled() : S::SchedulerDisabled()) + L + L;
    // The application's default locale, which decides how date and time are written.
    const QLocale locale;
    t += kBullet + S::OverallStatsLastUpdate() + QStringLiteral(": ") + locale.toString(now.date(), QLocale::LongFormat) + u' ' +
         locale.toString(now.time(), QLocale::LongFormat);
    return t;
}
