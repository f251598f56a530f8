/*
 * Holds the default mail and error texts in one table, German and English side by side, and writes
 * one language of them into a settings dictionary. The table is built once and is the single
 * source for both public functions: the key list is read from it, and so are the texts to insert.
 * On insertion the lines of an entry are joined into one string, with line endings for bodies
 * only. Placeholders such as <.ListLabel> are copied as they stand; nothing here fills them in.
 */
#include "settings/DefaultSystemMails.h"

#include "values/ValueForms.h"

#include <array>
#include <vector>

namespace {
// One default text in both languages. A subject or error text is one line without a
// line ending; a body is a list of lines, each closed by the platform's line ending.
struct DefaultText {
    // The settings key under which the joined text is stored. It is converted as Latin-1, so it
    // has to stay plain ASCII, unlike the texts.
    const char* key;
    // Decides alone whether line endings are added; the wording of the key plays no part. An entry
    // marked false needs exactly one line per language, because several would be joined without
    // anything between them.
    bool body;
    // One element is one line of the mail, and "" is an empty line. Neighbouring literals without
    // a comma between them are joined by the compiler into one element, which is how long lines
    // are wrapped in the table. A comma dropped by mistake therefore merges two lines of the mail
    // without an error, and one too many breaks a sentence in two.
    std::vector<const char*> german;
    // Need not have as many lines as the German text, since each list is joined on its own. Both
    // versions of an entry use the same placeholders, so a change to one in either language
    // usually concerns the other as well.
    std::vector<const char*> english;
};

// The order of the entries is the order of DefaultSystemMailKeys() and of insertion. The table is
// created on the first call and lives until the program ends, so references into it stay valid.
const std::array<DefaultText, 16>& Texts() {
    // The size is fixed by hand and has to follow the entries. One entry too many does not
    // compile, but one too few does: the last element then has a null key and no lines, and would
    // be inserted as an empty text under an empty key.
    static const std::array<DefaultText, 16> texts{{
        {"LanguageDefaultOptInMessageSubject", false,
         {"<.ListLabel>: Bitte bestätigen Sie Ihr Abonnement dieser Mailingliste !"},
         {"<.ListLabel>: Please confirm your subscription to this mailing list !"}},
        {"LanguageDefaultOptInMessageBody", true,
         {"Vielen Dank für Ihr Interesse an unserer Mailingliste <.ListLabel>",
          "",
          "Um Ihr Abonnement abschließend zu bestätigen, klicken Sie bitte auf den folgenden Link, um eine "
          "Kommando-Mail an unsere Listenverwaltung zu senden:",
          "<.OptInConfirmLink>",
          "",
          "Alternativ senden Sie eine Nachricht an <.SystemMailAccountAddress> und kopieren diesen Text in die "
          "Betreffzeile:",
          "<.OptInConfirmSubject>",
          "",
          "Bei Rückfragen stehen wir Ihnen gerne via E-Mail zur Verfügung:",
          "<.AdminEMailAddress>",
          "",
          "Falls Sie diese Mailingliste nicht beziehen möchten oder von einer anderen Person ohne Ihr Wissen "
          "angemeldet wurden, müssen Sie nichts tun. Ihre Daten werden nach einigen Tagen automatisch gelöscht."},
         {"Thank you for your interest in becoming a member of our mailing list <.ListLabel>.",
          "",
          "In order to finally confirm your subscription, please click on the following link to send a command "
          "mail to our list management system:",
          "<.OptInConfirmLink>",
          "",
          "Alternatively, you may send an e-mail to <.SystemMailAccountAddress> and put this text into its "
          "subject line:",
          "<.OptInConfirmSubject>",
          "",
          "If you have further questions, please contact us by e-mail:",
          "<.AdminEMailAddress>",
          "",
          "If you don't wish to subscribe or if you have been subscribed by someone else without your consent, "
          "there is no further action required. Your personal data will be removed from our system "
          "automatically after a few days."}},
        {"LanguageDefaultWelcomeMessageSubject", false,
         {"<.ListLabel>: Herzlich willkommen !"},
         {"<.ListLabel>: Welcome !"}},
        {"LanguageDefaultWelcomeMessageBody", true,
         {"Vielen Dank, daß Sie diese Mailingliste abonniert haben !",
          "",
          "Wir freuen uns darauf, Sie zukünftig mit aktuellen Informationen auf dem Laufenden halten zu dürfen.",
          "",
          "Bei Rückfragen stehen wir Ihnen gerne via E-Mail zur Verfügung:",
          "<.AdminEMailAddress>",
          "",
          "Um Ihr Abonnement zu beenden, klicken Sie bitte auf den folgenden Link, um eine Kommando-Mail an "
          "unsere Listenverwaltung zu senden:",
          "<.RemoveFromListLink>",
          "",
          "Alternativ senden Sie eine Nachricht an <.SystemMailAccountAddress> und kopieren diesen Text in die "
          "Betreffzeile:",
          "<.RemoveFromListSubject>"},
         {"Thank you for subscribing to this mailing list !",
          "",
          "We are looking forward to keeping you up to date about the latest news and developments.",
          "",
          "If you have further questions, please contact us by e-mail:",
          "<.AdminEMailAddress>",
          "",
          "In order to cancel your subscription, please click on the following link to send a command mail to "
          "our list management system:",
          "<.RemoveFromListLink>",
          "",
          "Alternatively, you may send an e-mail to <.SystemMailAccountAddress> and put this text into its "
          "subject line:",
          "<.RemoveFromListSubject>"}},
        {"LanguageDefaultProfileDataMessageSubject", false,
         {"Ihre Profildaten !"},
         {"Your profile overview !"}},
        {"LanguageDefaultProfileDataMessageBody", true,
         {"Die folgenden Daten sind bei uns für Sie hinterlegt:", "", "<.BasicProfileText>", ""},
         {"Your profile contains the following data:", "", "<.BasicProfileText>", ""}},
        {"LanguageDefaultOptOutMessageSubject", false,
         {"<.ListLabel>: Bitte bestätigen Sie Ihre Abmeldung von dieser Mailingliste !"},
         {"<.ListLabel>: Please confirm your request to get removed from this mailing list !"}},
        {"LanguageDefaultOptOutMessageBody", true,
         {"Schade, daß Sie unsere Mailingliste <.ListLabel> verlassen möchten.",
          "",
          "Um Ihr Abonnement endgültig zu kündigen, klicken Sie bitte auf den folgenden Link, um eine "
          "Kommando-Mail an unsere Listenverwaltung zu senden:",
          "<.OptOutConfirmLink>",
          "",
          "Alternativ senden Sie eine Nachricht an <.SystemMailAccountAddress> und kopieren diesen Text in die "
          "Betreffzeile:",
          "<.OptOutConfirmSubject>",
          "",
          "Bei Rückfragen stehen wir Ihnen gerne via E-Mail zur Verfügung:",
          "<.AdminEMailAddress>",
          "",
          "Falls Sie diese Mailingliste weiterhin beziehen möchten oder von einer anderen Person ohne Ihr Wissen "
          "abgemeldet wurden, müssen Sie nichts tun (Ihr Abonnement bleibt aktiv)."},
         {"We are very sorry to hear that you wish to leave our mailing list <.ListLabel>.",
          "",
          "In order to finally confirm your list cancellation request, please click on the following link to "
          "send a command mail to our list management system:",
          "<.OptOutConfirmLink>",
          "",
          "Alternatively, you may send an e-mail to <.SystemMailAccountAddress> and put this text into its "
          "subject line:",
          "<.OptOutConfirmSubject>",
          "",
          "If you have further questions, please contact us by e-mail:",
          "<.AdminEMailAddress>",
          "",
          "If you wish to keep your subscription or in the case, you have been unsubscribed by someone else "
          "without your consent, there is no further action required (your subscription remains active)."}},
        {"LanguageDefaultGoodbyeMessageSubject", false,
         {"<.ListLabel>: Auf Wiedersehen !"},
         {"<.ListLabel>: Goodbye !"}},
        {"LanguageDefaultGoodbyeMessageBody", true,
         {"Sie wurden von der folgenden Mailingliste erfolgreich abgemeldet:",
          "<.ListLabel>",
          "",
          "Sie sind jederzeit wieder willkommen. Bitte besuchen Sie unsere Website für Infos.",
          "",
          "Bei Rückfragen stehen wir Ihnen gerne via E-Mail zur Verfügung:",
          "<.AdminEMailAddress>"},
         {"You have been successfully removed from the following mailing list:",
          "<.ListLabel>",
          "",
          "You are welcome to subscribe again at any time. Please visit our website for details.",
          "",
          "If you have further questions, please contact us by e-mail:",
          "<.AdminEMailAddress>"}},
        {"LanguageDefaultErrorMessageSubject", false,
         {"Ihre Anfrage konnte nicht verarbeitet werden !"},
         {"We were unable to process your request !"}},
        {"LanguageDefaultSystemMessageBody", true,
         {"Unsere automatisierte Listenverwaltung konnte Ihre letzte Anfrage leider nicht verstehen.",
          "",
          "Die folgenden Fehler sind aufgetreten:",
          "<.CommandErrors>",
          "Bitte senden Sie Ihr Anliegen direkt an den System-Administrator...",
          "     E-Mail-Adresse: <.AdminEMailAddress>"},
         {"Our automated mailing list management was unable to understand your last request.",
          "",
          "These problems have been detected:",
          "<.CommandErrors>",
          "Please send your request to the system administrator...",
          "     E-mail address: <.AdminEMailAddress>"}},
        {"LanguageDefaultErrorNoProfileFound", false,
         {"Es wurde kein passendes Benutzerprofil für Ihre E-Mail-Adresse gefunden."},
         {"No matching user profile found for your e-mail address."}},
        {"LanguageDefaultErrorProfileAccessDisabled", false,
         {"Der Zugriff auf Benutzerprofile ist leider nicht möglich."},
         {"Access to user profiles is not granted."}},
        {"LanguageDefaultErrorNoMatchingMailingList", false,
         {"Es wurde keine passende Mailingliste gefunden."},
         {"No matching mailing list found."}},
        {"LanguageDefaultErrorIllogicalAction", false,
         {"Die gewünschte Aktion kann nicht ausgeführt werden oder wurde nicht verstanden."},
         {"The requested command cannot be executed in this context or was not recognized."}},
    }};
    return texts;
}

// Joins the lines of one entry into the string that is stored. For a body the last line is closed
// too: the German profile data body has four elements, the last one empty, and so gets four line
// endings and finishes with an empty line. An empty list gives an empty string.
QString Compose(const std::vector<const char*>& lines, bool body) {
    QString text;
    for (const char* line : lines) {
        // The texts contain umlauts, so the literals have to reach the program as UTF-8 bytes;
        // with another execution character set they would be garbled here.
        text += QString::fromUtf8(line);
        // Added after the line and not between lines, so text appended to a body later starts on a
        // line of its own.
        if (body) text += ValueForms::LineEnd();
    }
    return text;
}
}  // namespace

const QStringList& DefaultSystemMailKeys() {
    // The lambda runs once, on the first call. Reading the keys from the table keeps this list in
    // step with what AddDefaultSystemMails() inserts, without a second list to maintain.
    static const QStringList keys = [] {
        QStringList list;
        for (const DefaultText& text : Texts()) list << QString::fromLatin1(text.key);
        return list;
    }();
    return keys;
}

// Existing values under the sixteen keys are overwritten, including texts the user has edited,
// while other keys in the dictionary stay as they are. The caller decides whether that is wanted;
// BuildConfiguration() passes a dictionary it has just filled with the other defaults.
bool AddDefaultSystemMails(Dictionary& into, const QString& softwareLanguage) {
    // The comparison is exact and case-sensitive: "Deutsch" is not recognised and ends in the
    // return below.
    const bool german = softwareLanguage == u"deutsch";
    // Checked before the first insertion, so an unknown language leaves the dictionary untouched
    // and not half filled.
    if (!german && softwareLanguage != u"english") return false;
    for (const DefaultText& text : Texts())
        into.insert(QString::fromLatin1(text.key), Compose(german ? text.german : text.english, text.body));
    return true;
}
