#include "dialogs/WFeatureRequiresConfiguration.h"

#include "platform/gui/Anchors.h"
#include "settings/AppState.h"
#include "settings/Settings.h"
#include "texts/Say1.h"
#include "widgets/WindowPlacement.h"

#include <QFontMetrics>

namespace {
// clang-format off
const QList<ControlSpec> kControls = {
    {"CBackground", "Canvas", "window", QRect(386, 8, 54, 100), "LT", "", "", "picture ExclamationMark_PellwynMedium_96x174", -1},
    {"LHeadline", "Label", "window", QRect(20, 14, 410, 20), "LT", "WFeatureRequiresConfiguration.SayHeadline", "Software configuration incomplete !", "bold; top", -1},
    {"LMessage", "Label", "window", QRect(20, 47, 356, 67), "LT", "WFeatureRequiresConfiguration.SayMessage", "Before you can use this feature, please go to the software preferences window and complete the configuration.", "multiline; selectable keyboard", -1},
    {"BBMyPreferences", "BevelButton", "window", QRect(20, 120, 267, 22), "LT", "WFeatureRequiresConfiguration.SayMyPreferences", "Go to \"My Preferences\"...", "systemsize; bold; indent 30; icon Button_Choice_265x20", 0},
    {"BBCancel", "BevelButton", "window", QRect(299, 120, 133, 22), "LT", "Say1.Cancel", "Cancel", "systemsize; indent 35; icon Button_Cancel_131x20", 1},
    {"MyLine1", "MyLine", "window", QRect(20, 34, 356, 1), "LT", "", "", "", -1},
    {"LMissing", "Label", "window", QRect(20, 114, 410, 1), "LT", "", "", "multiline; selectable keyboard", -1},
};
// clang-format on

// A settings key, the text that names it and the page that holds it.
struct Place {
    const char* key;
    QString (*name)(const QString&);
    QString (*page)(const QString&);
};
using W = WFeatureRequiresConfiguration;
const Place kPlaces[] = {
    {"SystemMailAccountAddress", &W::SaySystemMailAccountAddress, &W::SayPageServerSettings},
    {"POPServerAddress", &W::SayPOPServerAddress, &W::SayPageServerSettings},
    {"POPConnectionMethod", &W::SayPOPConnectionMethod, &W::SayPageServerSettings},
    {"POPPort", &W::SayPOPPort, &W::SayPageServerSettings},
    {"POPUserName", &W::SayPOPUserName, &W::SayPageServerSettings},
    {"POPAuthenticationType", &W::SayPOPAuthenticationType, &W::SayPageServerSettings},
    {"POPPassword", &W::SayPOPPassword, &W::SayPageServerSettings},
    {"SMTPServerAddress", &W::SaySMTPServerAddress, &W::SayPageServerSettings},
    {"SMTPConnectionMethod", &W::SaySMTPConnectionMethod, &W::SayPageServerSettings},
    {"SMTPPort", &W::SaySMTPPort, &W::SayPageServerSettings},
    {"SMTPUserName", &W::SaySMTPUserName, &W::SayPageServerSettings},
    {"SMTPPassword", &W::SaySMTPPassword, &W::SayPageServerSettings},
    {"AdminEMailAddress", &W::SayAdminEMailAddress, &W::SayPageAppearance},
};
}  // namespace

std::function<void()> WFeatureRequiresConfiguration::PreferencesOpener;

WFeatureRequiresConfiguration* WFeatureRequiresConfiguration::instance() {
    static QPointer<WFeatureRequiresConfiguration> open;
    return OpenOrCreate(open);
}

WFeatureRequiresConfiguration::WFeatureRequiresConfiguration()
    : DialogueWindow(QSize(450, 160), Say1::Notification()) {
    Build(kControls, "BBMyPreferences");
    setWindowTitle(WindowPlacement::PrefixedTitle(windowTitle()));
    move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), size()));
}

void WFeatureRequiresConfiguration::BBMyPreferences_Action(BevelButton*) {
    UserInput = 1;
    // The preferences window is on screen before the note closes.
    if (PreferencesOpener) PreferencesOpener();
    Answer(1);
}

void WFeatureRequiresConfiguration::BBCancel_Action(BevelButton*) { Answer(2); }

QVariant WFeatureRequiresConfiguration::ShowMe(QWidget* parent) { return ExecModal(parent); }

QStringList WFeatureRequiresConfiguration::MissingOf(const QStringList& keys) {
    QStringList missing;
    for (const QString& key : keys)
        if (Settings::Text(key).isEmpty()) missing << key;
    return missing;
}

QString WFeatureRequiresConfiguration::MissingLine(const QString& key) {
    for (const Place& place : kPlaces)
        if (key == QLatin1String(place.key)) return SayMissingLine().arg(place.name(QString()), place.page(QString()));
    return QString();
}

QVariant WFeatureRequiresConfiguration::ShowMe(QWidget* parent, const QStringList& missingKeys) {
    QStringList lines;
    for (const QString& key : missingKeys) {
        const QString line = MissingLine(key);
        const QString bullet = QStringLiteral("\u2022 ") + line;
        if (!line.isEmpty() && !lines.contains(bullet)) lines << bullet;
    }
    if (!lines.isEmpty()) {
        Label* list = Control<Label>("LMissing");
        list->setText(SayMissingHeading() + u'\n' + lines.join(u'\n'));
        list->setWordWrap(true);
        const int needed = list->heightForWidth(list->width());
        const int grown = (needed > 0 ? needed : QFontMetrics(list->font()).lineSpacing() * (lines.size() + 1)) + 10;
        // Placed anew (not just moved), so that the anchoring keeps the new places.
        Anchors::Place(list, QRect(list->pos(), QSize(list->width(), grown - 10)));
        for (BevelButton* button : {BBMyPreferences(), BBCancel()})
            Anchors::Place(button, button->geometry().translated(0, grown));
        setFixedSize(width(), height() + grown);
    }
    return ExecModal(parent);
}
