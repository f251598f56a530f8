/*
 * Tells the user that a feature lacks settings and offers the way to the preferences. A caller can
 * collect the empty settings with MissingOf and pass them to the second ShowMe, which turns each
 * into a line through MissingLine and the kPlaces table, makes room for the list and then runs the
 * window modally. Without a line to show, the note keeps its plain form and size.
 */
#include "dialogs/WFeatureRequiresConfiguration.h"
#include "windowing/WindowBuild.h"

#include "windowing/Anchors.h"
#include "settings/AppState.h"
#include "settings/Settings.h"
#include "texts/Say1.h"
#include "widgets/WindowPlacement.h"

#include <QFontMetrics>

namespace {
// A settings key, the text that names it and the page that holds it.
struct Place {
    const char* key;
    // Functions instead of texts: each text is fetched when a line is built, not when the table is
    // set up at program start.
    QString (*name)(const QString&);
    QString (*page)(const QString&);
};
using W = WFeatureRequiresConfiguration;
// A setting that should be named in the note needs a row here; MissingLine returns an empty text
// for any other key, and ShowMe skips it.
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

// Empty until set; the preferences button then just answers 1.
std::function<void()> WFeatureRequiresConfiguration::PreferencesOpener;

WFeatureRequiresConfiguration* WFeatureRequiresConfiguration::instance() {
    return SingleWindow<WFeatureRequiresConfiguration>::Get(&DialogueWindow::IsSpent,
                                                            [] { return new WFeatureRequiresConfiguration(); });
}

WFeatureRequiresConfiguration::WFeatureRequiresConfiguration()
    : DialogueWindow(QSize(450, 160), Say1::Notification()) {
    WindowBuild::Build(this, Registry(), m_ui, [&] { KeepFrame(m_ui, m_ui.BBMyPreferences); });
    setWindowTitle(WindowPlacement::PrefixedTitle(windowTitle()));
    move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), size()));
}

void WFeatureRequiresConfiguration::BBMyPreferences_Action(BevelButton*) {
    // Already in place while PreferencesOpener runs, ahead of Answer.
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
    // Both texts go into one arg call, so a "%2" inside a name would not be replaced by the page.
    // "SMTPPort" gives, in English: SMTP port (page "Server Settings").
    for (const Place& place : kPlaces)
        if (key == QLatin1String(place.key)) return SayMissingLine().arg(place.name(QString()), place.page(QString()));
    return QString();
}

QVariant WFeatureRequiresConfiguration::ShowMe(QWidget* parent, const QStringList& missingKeys) {
    QStringList lines;
    for (const QString& key : missingKeys) {
        const QString line = MissingLine(key);
        const QString bullet = QStringLiteral("\u2022 ") + line;
        // A key given twice is listed once.
        if (!line.isEmpty() && !lines.contains(bullet)) lines << bullet;
    }
    if (!lines.isEmpty()) {
        Label* list = m_ui.LMissing;
        list->setText(SayMissingHeading() + u'\n' + lines.join(u'\n'));
        list->setWordWrap(true);
        // Needs the text and the word wrap set above, since the height depends on how the lines
        // break at the present width.
        const int needed = list->heightForWidth(list->width());
        // Where the label gives no height, it is estimated as one text line per entry plus one for
        // the heading. The extra 10 is space below the list: a needed height of 48 makes grown 58,
        // the list 48 high, the buttons 58 lower and a window of 160 becomes 218 high.
        const int grown = (needed > 0 ? needed : QFontMetrics(list->font()).lineSpacing() * (lines.size() + 1)) + 10;
        // Placed anew (not just moved), so that the anchoring keeps the new places.
        Anchors::Place(list, QRect(list->pos(), QSize(list->width(), grown - 10)));
        for (BevelButton* button : {m_ui.BBMyPreferences, m_ui.BBCancel})
            Anchors::Place(button, button->geometry().translated(0, grown));
        setFixedSize(width(), height() + grown);
    }
    return ExecModal(parent);
}
