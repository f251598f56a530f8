/*
 * Holds the German and English mail wordings once and hands them out in two shapes: as column and
 * value pairs for a database row, and as a settings map in which two bodies are slightly shorter.
 * Both shapes start from ForLabel, which turns a language word into a pointer to a shared constant
 * Texts object; an unknown word gives null there and an empty result to the caller. Insert goes
 * through both objects, takes the pairs from RecordTexts, adds the flag and the dates and passes
 * each row to SampleRecords::InsertRow. The shared objects never change after they are built, so
 * edits for the settings are made on copies.
 */
#include "storage/SampleLanguages.h"

#include "database/Database.h"
#include "storage/SampleRecords.h"
#include "values/ValueForms.h"

namespace SampleLanguages {
namespace {
using ValueForms::JoinLines;

// The wordings of one language. German() and English() fill it by position, so the order of the
// fields must match the order of the literals there: swapping two neighbouring QString fields, say
// noProfileFound and profileAccessDisabled, would still compile but put each message under the
// other's column. A body is a list with one entry per line, where an empty QString stands for a
// blank line; JoinLines turns it into one text when it is handed out.
struct Texts {
    // Both the stored Label and the word that ForLabel searches for, so it must stay equal to the
    // interface-language word the callers pass.
    QString label;
    QString optInSubject;
    // LanguageDefaultTexts drops entries 8 and 9 by index. Both languages therefore need the same
    // line layout: a line added or removed before these entries would shift the cut to the wrong
    // lines.
    QStringList optInBody;
    QString welcomeSubject;
    QStringList welcomeBody;
    QString profileDataSubject;
    QStringList profileDataBody;
    QString optOutSubject;
    QStringList optOutBody;
    QString goodbyeSubject;
    QStringList goodbyeBody;
    QString systemSubject;
    // Entry 4 must stay the blank line behind the error list in both languages, because
    // LanguageDefaultTexts removes it by that index.
    QStringList systemBody;
    // This and the next three are single lines, so they are handed out as they are, without
    // JoinLines.
    QString noProfileFound;
    QString profileAccessDisabled;
    QString noMatchingMailingList;
    QString illogicalAction;
};

// Returns the same object on every call. LanguageDefaultTexts depends on that when it compares a
// pointer with the address of German().
const Texts& German() {
    // Built on the first call and not at program start, so the start-up order of other statics
    // does not matter. The markers in angle brackets stay in the text as written; nothing here
    // fills them in. Adjacent string pieces inside one QStringLiteral form a single line, and only
    // a comma starts the next one.
    static const Texts t{
        QStringLiteral("deutsch"),
        QStringLiteral("<.ListLabel>: Bitte bestätigen Sie Ihr Abonnement dieser Mailingliste !"),
        {QStringLiteral("Vielen Dank für Ihr Interesse an unserer Mailingliste <.ListLabel>."), QString(),
         QStringLiteral("Um Ihr Abonnement abschließend zu bestätigen, klicken Sie bitte auf den folgenden Link, um "
                        "eine Kommando-Mail an unsere Listenverwaltung zu senden:"),
         QStringLiteral("<.OptInConfirmLink>"), QString(),
         QStringLiteral("Alternativ senden Sie eine Nachricht an <.SystemMailAccountAddress> und kopieren diesen "
                        "Text in die Betreffzeile:"),
         QStringLiteral("<.OptInConfirmSubject>"), QString(),
         QStringLiteral("Wichtiger Hinweis: Bitte achten Sie darauf, daß Sie mit der gleichen E-Mail-Adresse "
                        "antworten, mit welcher auch die Anmeldung durchgeführt wurde."),
         QString(), QStringLiteral("Bei Rückfragen stehen wir Ihnen gerne via E-Mail zur Verfügung:"),
         QStringLiteral("<.AdminEMailAddress>"), QString(),
         QStringLiteral("Falls Sie diese Mailingliste nicht beziehen möchten oder von einer anderen Person ohne Ihr "
                        "Wissen angemeldet wurden, müssen Sie nichts tun. Ihre Daten werden nach einigen Tagen "
                        "automatisch gelöscht.")},
        QStringLiteral("<.ListLabel>: Herzlich willkommen !"),
        {QStringLiteral("Vielen Dank, daß Sie diese Mailingliste abonniert haben !"), QString(),
         QStringLiteral("Wir freuen uns darauf, Sie zukünftig mit aktuellen Informationen auf dem Laufenden halten "
                        "zu dürfen."),
         QString(), QStringLiteral("Bei Rückfragen stehen wir Ihnen gerne via E-Mail zur Verfügung:"),
         QStringLiteral("<.AdminEMailAddress>"), QString(),
         QStringLiteral("Um Ihr Abonnement zu beenden, klicken Sie bitte auf den folgenden Link, um eine "
                        "Kommando-Mail an unsere Listenverwaltung zu senden:"),
         QStringLiteral("<.RemoveFromListLink>"), QString(),
         QStringLiteral("Alternativ senden Sie eine Nachricht an <.SystemMailAccountAddress> und kopieren diesen "
                        "Text in die Betreffzeile:"),
         QStringLiteral("<.RemoveFromListSubject>")},
        QStringLiteral("Ihre Profildaten !"),
        {QStringLiteral("Die folgenden Daten sind bei uns für Sie hinterlegt:"), QString(),
         QStringLiteral("<.BasicProfileText>"), QString()},
        QStringLiteral("<.ListLabel>: Bitte bestätigen Sie Ihre Abmeldung von dieser Mailingliste !"),
        {QStringLiteral("Schade, daß Sie unsere Mailingliste <.ListLabel> verlassen möchten."), QString(),
         QStringLiteral("Um Ihr Abonnement endgültig zu kündigen, klicken Sie bitte auf den folgenden Link, um eine "
                        "Kommando-Mail an unsere Listenverwaltung zu senden:"),
         QStringLiteral("<.OptOutConfirmLink>"), QString(),
         QStringLiteral("Alternativ senden Sie eine Nachricht an <.SystemMailAccountAddress> und kopieren diesen "
                        "Text in die Betreffzeile:"),
         QStringLiteral("<.OptOutConfirmSubject>"), QString(),
         QStringLiteral("Bei Rückfragen stehen wir Ihnen gerne via E-Mail zur Verfügung:"),
         QStringLiteral("<.AdminEMailAddress>"), QString(),
         QStringLiteral("Falls Sie diese Mailingliste weiterhin beziehen möchten oder von einer anderen Person ohne "
                        "Ihr Wissen abgemeldet wurden, müssen Sie nichts tun (Ihr Abonnement bleibt aktiv).")},
        QStringLiteral("<.ListLabel>: Auf Wiedersehen !"),
        {QStringLiteral("Sie wurden von der folgenden Mailingliste erfolgreich abgemeldet:"),
         QStringLiteral("<.ListLabel>"), QString(),
         QStringLiteral("Sie sind jederzeit wieder willkommen. Bitte besuchen Sie unsere Website für Infos."),
         QString(), QStringLiteral("Bei Rückfragen stehen wir Ihnen gerne via E-Mail zur Verfügung:"),
         QStringLiteral("<.AdminEMailAddress>")},
        QStringLiteral("Ihre Anfrage konnte nicht verarbeitet werden !"),
        {QStringLiteral("Unsere automatisierte Listenverwaltung konnte Ihre letzte Anfrage leider nicht verstehen."),
         QString(), QStringLiteral("Die folgenden Fehler sind aufgetreten:"), QStringLiteral("<.CommandErrors>"),
         QString(), QStringLiteral("Bitte senden Sie Ihr Anliegen direkt an den System-Administrator..."),
         QStringLiteral("     E-Mail-Adresse: <.AdminEMailAddress>")},
        QStringLiteral("Es wurde kein passendes Benutzerprofil für Ihre E-Mail-Adresse gefunden."),
        QStringLiteral("Der Zugriff auf Benutzerprofile ist leider nicht möglich."),
        QStringLiteral("Es wurde keine passende Mailingliste gefunden."),
        QStringLiteral("Die gewünschte Aktion kann nicht ausgeführt werden oder wurde nicht verstanden."),
    };
    return t;
}

// Keeps the line positions of the German bodies: in the opt-in body entry 8 is the important note
// and entry 9 the blank line after it, and in the system body entry 4 is the blank line after the
// error list. Whoever merges or splits lines before these positions has to do the same in both
// languages and adapt the indexes in LanguageDefaultTexts.
const Texts& English() {
    static const Texts t{
        QStringLiteral("english"),
        QStringLiteral("<.ListLabel>: Please confirm your subscription to this mailing list !"),
        {QStringLiteral("Thank you for your interest in becoming a member of our mailing list <.ListLabel>."),
         QString(),
         QStringLiteral("In order to finally confirm your subscription, please click on the following link to send "
                        "a command mail to our list management system:"),
         QStringLiteral("<.OptInConfirmLink>"), QString(),
         QStringLiteral("Alternatively, you may send an e-mail to <.SystemMailAccountAddress> and put this text into "
                        "its subject line:"),
         QStringLiteral("<.OptInConfirmSubject>"), QString(),
         QStringLiteral("Important note: You must respond to this confirmation request with the same e-mail address "
                        "used for subscribing."),
         QString(), QStringLiteral("If you have further questions, please contact us by e-mail:"),
         QStringLiteral("<.AdminEMailAddress>"), QString(),
         QStringLiteral("If you don't wish to subscribe or if you have been subscribed by someone else without your "
                        "consent, there is no further action required. Your personal data will be removed from our "
                        "system automatically after a few days.")},
        QStringLiteral("<.ListLabel>: Welcome !"),
        {QStringLiteral("Thank you for subscribing to this mailing list !"), QString(),
         QStringLiteral("We are looking forward to keeping you up to date about the latest news and developments."),
         QString(), QStringLiteral("If you have further questions, please contact us by e-mail:"),
         QStringLiteral("<.AdminEMailAddress>"), QString(),
         QStringLiteral("In order to cancel your subscription, please click on the following link to send a command "
                        "mail to our list management system:"),
         QStringLiteral("<.RemoveFromListLink>"), QString(),
         QStringLiteral("Alternatively, you may send an e-mail to <.SystemMailAccountAddress> and put this text into "
                        "its subject line:"),
         QStringLiteral("<.RemoveFromListSubject>")},
        QStringLiteral("Your profile overview !"),
        {QStringLiteral("Your profile contains the following data:"), QString(), QStringLiteral("<.BasicProfileText>"),
         QString()},
        QStringLiteral("<.ListLabel>: Please confirm your request to get removed from this mailing list !"),
        {QStringLiteral("We are very sorry to hear that you wish to leave our mailing list <.ListLabel>."), QString(),
         QStringLiteral("In order to finally confirm your list cancellation request, please click on the following "
                        "link to send a command mail to our list management system:"),
         QStringLiteral("<.OptOutConfirmLink>"), QString(),
         QStringLiteral("Alternatively, you may send an e-mail to <.SystemMailAccountAddress> and put this text into "
                        "its subject line:"),
         QStringLiteral("<.OptOutConfirmSubject>"), QString(),
         QStringLiteral("If you have further questions, please contact us by e-mail:"),
         QStringLiteral("<.AdminEMailAddress>"), QString(),
         QStringLiteral("If you wish to keep your subscription or in the case, you have been unsubscribed by someone "
                        "else without your consent, there is no further action required (your subscription remains "
                        "active).")},
        QStringLiteral("<.ListLabel>: Goodbye !"),
        {QStringLiteral("You have been successfully removed from the following mailing list:"),
         QStringLiteral("<.ListLabel>"), QString(),
         QStringLiteral("You are welcome to subscribe again at any time. Please visit our website for details."),
         QString(), QStringLiteral("If you have further questions, please contact us by e-mail:"),
         QStringLiteral("<.AdminEMailAddress>")},
        QStringLiteral("We were unable to process your request !"),
        {QStringLiteral("Our automated mailing list management was unable to understand your last request."), QString(),
         QStringLiteral("These problems have been detected:"), QStringLiteral("<.CommandErrors>"), QString(),
         QStringLiteral("Please send your request to the system administrator..."),
         QStringLiteral("     E-mail address: <.AdminEMailAddress>")},
        QStringLiteral("No matching user profile found for your e-mail address."),
        QStringLiteral("Access to user profiles is not granted."),
        QStringLiteral("No matching mailing list found."),
        QStringLiteral("The requested command cannot be executed in this context or was not recognized."),
    };
    return t;
}

// Compares exactly, including case: "deutsch" gives the German object, while "Deutsch" or an empty
// word gives null. The pointer refers to a static object, so the caller must not delete it. Both
// lookups below test for null before they use it.
const Texts* ForLabel(const QString& label) {
    if (label == German().label) return &German();
    if (label == English().label) return &English();
    return nullptr;
}
}  // namespace

QList<QPair<QString, QString>> RecordTexts(const QString& label) {
    const Texts* t = ForLabel(label);
    if (!t) return {};
    // A list and not a map, so the pairs keep this order and Insert can append them to the row as
    // they come. The first half of each pair ends up as a column name in the SQL text, so it must
    // name a column of the Languages table.
    return {
        {QStringLiteral("Label"), t->label},
        {QStringLiteral("OptInSubject"), t->optInSubject},
        {QStringLiteral("OptInMessageBody"), JoinLines(t->optInBody)},
        {QStringLiteral("WelcomeSubject"), t->welcomeSubject},
        {QStringLiteral("WelcomeMessageBody"), JoinLines(t->welcomeBody)},
        {QStringLiteral("ProfileDataSubject"), t->profileDataSubject},
        {QStringLiteral("ProfileDataMessageBody"), JoinLines(t->profileDataBody)},
        {QStringLiteral("OptOutSubject"), t->optOutSubject},
        {QStringLiteral("OptOutMessageBody"), JoinLines(t->optOutBody)},
        {QStringLiteral("GoodbyeSubject"), t->goodbyeSubject},
        {QStringLiteral("GoodbyeMessageBody"), JoinLines(t->goodbyeBody)},
        {QStringLiteral("SystemSubject"), t->systemSubject},
        {QStringLiteral("SystemMessageBody"), JoinLines(t->systemBody)},
        {QStringLiteral("NoProfileFoundMessage"), t->noProfileFound},
        {QStringLiteral("ProfileAccessDisabledMessage"), t->profileAccessDisabled},
        {QStringLiteral("NoMatchingMailingListMessage"), t->noMatchingMailingList},
        {QStringLiteral("IllogicalActionMessage"), t->illogicalAction},
    };
}

// Changes two bodies, each on its own copy, so a later RecordTexts or Insert still gives the full
// wording.
QVariantMap LanguageDefaultTexts(const QString& word) {
    const Texts* t = ForLabel(word);
    if (!t) return {};
    // The copy shares its data with the static list until the first change; Qt then detaches it,
    // so remove and chop do not reach the shared object.
    QStringList optIn = t->optInBody;
    // Of the 14 entries, 0 to 7 stay and the former 10 to 13 move up to 8 to 11. The blank line at
    // 7 remains, so exactly one blank line separates the subject marker from the contact line.
    optIn.remove(8, 2);  // the important note and the empty line after it
    // Comparing addresses is enough because ForLabel returns the address of that same static
    // object. The German first line ends with the list marker and a full stop; chop(1) takes the
    // stop and leaves the marker whole. The endsWith test prevents another character from being
    // cut should the wording change. The English line keeps its stop.
    if (t == &German() && optIn.first().endsWith(u'.')) optIn.first().chop(1);
    QStringList system = t->systemBody;
    // Seven entries become six: the error marker at 3 is now followed directly by the line that
    // asks the user to write to the administrator.
    system.removeAt(4);  // the empty line after <.CommandErrors>
    // A QVariantMap is sorted by key, so the order written here is not kept. The keys cannot be
    // derived from the column names by a simple rule: the system subject goes under an Error key,
    // but the system body under a System key.
    return {
        {QStringLiteral("LanguageDefaultOptInMessageSubject"), t->optInSubject},
        {QStringLiteral("LanguageDefaultOptInMessageBody"), JoinLines(optIn)},
        {QStringLiteral("LanguageDefaultWelcomeMessageSubject"), t->welcomeSubject},
        {QStringLiteral("LanguageDefaultWelcomeMessageBody"), JoinLines(t->welcomeBody)},
        {QStringLiteral("LanguageDefaultProfileDataMessageSubject"), t->profileDataSubject},
        {QStringLiteral("LanguageDefaultProfileDataMessageBody"), JoinLines(t->profileDataBody)},
        {QStringLiteral("LanguageDefaultOptOutMessageSubject"), t->optOutSubject},
        {QStringLiteral("LanguageDefaultOptOutMessageBody"), JoinLines(t->optOutBody)},
        {QStringLiteral("LanguageDefaultGoodbyeMessageSubject"), t->goodbyeSubject},
        {QStringLiteral("LanguageDefaultGoodbyeMessageBody"), JoinLines(t->goodbyeBody)},
        {QStringLiteral("LanguageDefaultErrorMessageSubject"), t->systemSubject},
        {QStringLiteral("LanguageDefaultSystemMessageBody"), JoinLines(system)},
        {QStringLiteral("LanguageDefaultErrorNoProfileFound"), t->noProfileFound},
        {QStringLiteral("LanguageDefaultErrorProfileAccessDisabled"), t->profileAccessDisabled},
        {QStringLiteral("LanguageDefaultErrorNoMatchingMailingList"), t->noMatchingMailingList},
        {QStringLiteral("LanguageDefaultErrorIllogicalAction"), t->illogicalAction},
    };
}

// Writes the German record first, then the English one. Nothing is undone here: if the English
// insert fails, the German one has already been executed, so taking it back is up to the caller.
bool Insert(Database& db, const QString& creationMoment, const QString& interfaceWord) {
    for (const Texts* t : {&German(), &English()}) {
        SampleRecords::Row row;
        // The texts, the flag and the dates may come in any order, because InsertRow names each
        // column in the statement.
        for (const auto& column : RecordTexts(t->label)) row.append({column.first, column.second});
        // With interfaceWord "english" the German row gets the false flag and the English row the
        // true one. A word that matches neither label leaves both false, so no record is marked as
        // default.
        row.append({QStringLiteral("DefaultLanguage"), ValueForms::FlagText(interfaceWord == t->label)});
        // A new record counts as last updated when it was added, so both dates get the same text,
        // written just as it was received.
        row.append({QStringLiteral("AdditionDate"), creationMoment});
        row.append({QStringLiteral("UpdateDate"), creationMoment});
        if (!SampleRecords::InsertRow(db, QStringLiteral("Languages"), row)) return false;
    }
    return true;
}
}  // namespace SampleLanguages
