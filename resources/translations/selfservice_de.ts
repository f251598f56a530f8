<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>WSourceCodeGenerator</name>
    <message>
        <source>Source Code Assistant (Self-Service Remote User Mgt.)</source>
        <comment>SayTitle</comment>
        <translation>Quellcode-Assistent (Self-Service-Benutzerverwaltung)</translation>
    </message>
    <message>
        <source>Task</source>
        <comment>SayPMCommandTask</comment>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>Mailing list</source>
        <comment>SayPMMailingList</comment>
        <translation>Mailingliste</translation>
    </message>
    <message>
        <source>Target format</source>
        <comment>SayPMFormat</comment>
        <translation>Zielformat</translation>
    </message>
    <message>
        <source>Language</source>
        <comment>SayPMLanguage</comment>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Generate code...</source>
        <comment>SayBBGenerateCode</comment>
        <translation>Code erzeugen...</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <comment>SayBBCopyToClipboard</comment>
        <translation>In die Zwischenablage</translation>
    </message>
    <message>
        <source>Mailing list: Add subscription (+ basic profile)</source>
        <comment>SayPMCommandTaskMenu11</comment>
        <translation>Mailingliste: Abonnement hinzufügen (+ Basisprofil)</translation>
    </message>
    <message>
        <source>Mailing list: Add subscription (+ detailed profile)</source>
        <comment>SayPMCommandTaskMenu12</comment>
        <translation>Mailingliste: Abonnement hinzufügen (+ ausführliches Profil)</translation>
    </message>
    <message>
        <source>Mailing list: Send invitation (+ basic profile)</source>
        <comment>SayPMCommandTaskMenu13</comment>
        <translation>Mailingliste: Einladung versenden (+ Basisprofil)</translation>
    </message>
    <message>
        <source>Mailing list: Remove subscription (keep user profile)</source>
        <comment>SayPMCommandTaskMenu14</comment>
        <translation>Mailingliste: Abonnement entfernen (Benutzerprofil behalten)</translation>
    </message>
    <message>
        <source>Profile management: Request user profile data</source>
        <comment>SayPMCommandTaskMenu21</comment>
        <translation>Profilverwaltung: Profildaten anfordern</translation>
    </message>
    <message>
        <source>Profile management: Edit user profile</source>
        <comment>SayPMCommandTaskMenu22</comment>
        <translation>Profilverwaltung: Benutzerprofil bearbeiten</translation>
    </message>
    <message>
        <source>Profile management: Delete user profile (incl. all subscriptions)</source>
        <comment>SayPMCommandTaskMenu23</comment>
        <translation>Profilverwaltung: Benutzerprofil löschen (inkl. aller Abonnements)</translation>
    </message>
    <message>
        <source>Website (HTML, JavaScript)</source>
        <comment>SayPMFormatMenu1</comment>
        <translation>Website (HTML, JS)</translation>
    </message>
    <message>
        <source>E-mail (text format)</source>
        <comment>SayPMFormatMenu2</comment>
        <translation>E-Mail (Textformat)</translation>
    </message>
    <message>
        <source>E-mail (HTML format)</source>
        <comment>SayPMFormatMenu3</comment>
        <translation>E-Mail (HTML-Format)</translation>
    </message>
    <message>
        <source>Select the desired task and set further required parameters.</source>
        <comment>SayInfoStart</comment>
        <translation>Wählen Sie die gewünschte Aufgabe und legen Sie die weiteren benötigten Parameter fest.</translation>
    </message>
    <message>
        <source>Ready to create the desired source codes...</source>
        <comment>SayInfoGo</comment>
        <translation>Bereit, die gewünschten Quellcodes zu erzeugen...</translation>
    </message>
    <message>
        <source>Done. Please copy the code into your website's source (within &lt;body&gt;...&lt;/body&gt;).</source>
        <comment>SayReadyWebsite</comment>
        <translation>Fertig. Bitte kopieren Sie den Code in den Quelltext Ihrer Website (innerhalb von &lt;body&gt;...&lt;/body&gt;).</translation>
    </message>
    <message>
        <source>Done. Please copy the code into the message body of your mailing.</source>
        <comment>SayReadyMailing</comment>
        <translation>Fertig. Bitte kopieren Sie den Code in den Nachrichtentext Ihres Mailings.</translation>
    </message>
    <message>
        <source>Done. The code is a complete web page: please save it as an HTML file of your website.</source>
        <comment>SayReadyWebPage</comment>
        <translation>Fertig. Der Code ist eine vollständige Webseite: Bitte speichern Sie ihn als HTML-Datei Ihrer Website.</translation>
    </message>
    <message>
        <source>Click here to subscribe to the list !</source>
        <comment>SayClickHereToSubscribeLink</comment>
        <translation>Hier klicken, um die Liste zu abonnieren !</translation>
    </message>
    <message>
        <source>Please click on the following link to subscribe to the mailing list</source>
        <comment>SayClickHereToSubscribeText1</comment>
        <translation>Bitte klicken Sie auf den folgenden Link, um die Mailingliste</translation>
    </message>
    <message>
        <source></source>
        <comment>SayClickHereToSubscribeText2</comment>
        <translation>zu abonnieren</translation>
    </message>
    <message>
        <source>Alternatively, you may send an e-mail to</source>
        <comment>SayAlternativeSendMail1</comment>
        <translation>Sie können auch eine E-Mail an</translation>
    </message>
    <message>
        <source>and put this text into its subject line</source>
        <comment>SayAlternativeSendMail2</comment>
        <translation>senden und diesen Text in die Betreffzeile setzen</translation>
    </message>
    <message>
        <source>We are looking forward to meeting you on our mailing list soon ! :-)</source>
        <comment>SayInvitationFinal</comment>
        <translation>Wir freuen uns darauf, Sie bald auf unserer Mailingliste begrüßen zu dürfen ! :-)</translation>
    </message>
    <message>
        <source>We invite you to join our mailing list</source>
        <comment>SayClickHereToSubscribeInvitation1</comment>
        <translation>Wir laden Sie ein, unsere Mailingliste</translation>
    </message>
    <message>
        <source></source>
        <comment>SayClickHereToSubscribeInvitation2</comment>
        <translation>zu abonnieren</translation>
    </message>
    <message>
        <source>Please click on the following link to unsubscribe from the mailing list</source>
        <comment>SayClickHereToRemove1</comment>
        <translation>Bitte klicken Sie auf den folgenden Link, um die Mailingliste</translation>
    </message>
    <message>
        <source></source>
        <comment>SayClickHereToRemove2</comment>
        <translation>abzubestellen</translation>
    </message>
    <message>
        <source>Please click on the following link to delete your profile</source>
        <comment>SayClickHereToDeleteProfile</comment>
        <translation>Bitte klicken Sie auf den folgenden Link, um Ihr Profil zu löschen</translation>
    </message>
    <message>
        <source>Yes, please remove my profile !</source>
        <comment>SayConfirmRemoveProfile</comment>
        <translation>Ja, bitte mein Profil löschen !</translation>
    </message>
    <message>
        <source>Please click on the following link to get an e-mail with your personal profile</source>
        <comment>SayClickHereToShowProfile</comment>
        <translation>Bitte klicken Sie auf den folgenden Link, um eine E-Mail mit Ihrem persönlichen Profil zu erhalten</translation>
    </message>
    <message>
        <source>Request profile data !</source>
        <comment>SayGetProfile</comment>
        <translation>Profildaten anfordern !</translation>
    </message>
    <message>
        <source>Yes, cancel my subscription !</source>
        <comment>SayConfirmRemoveFromList</comment>
        <translation>Ja, mein Abonnement kündigen !</translation>
    </message>
    <message>
        <source>Yes, please subscribe me to the list !</source>
        <comment>SayConfirmInvitation</comment>
        <translation>Ja, bitte für die Liste eintragen !</translation>
    </message>
    <message>
        <source>Custom field</source>
        <comment>SayCustomField</comment>
        <translation>Zusatzfeld</translation>
    </message>
    <message>
        <source>Don't change</source>
        <comment>SayDoNotChange</comment>
        <translation>Nicht ändern</translation>
    </message>
</context>
<context>
    <name>SaySelfServiceStatus</name>
    <message>
        <source>scheduled mailing left paused by an earlier run processed</source>
        <comment>PausedScheduledMailingProcessed</comment>
        <translation>von einem früheren Lauf angehaltenes zeitgesteuertes Mailing verarbeitet</translation>
    </message>
    <message>
        <source>scheduled mailings left paused by earlier runs processed</source>
        <comment>PausedScheduledMailingsProcessed</comment>
        <translation>von früheren Läufen angehaltene zeitgesteuerte Mailings verarbeitet</translation>
    </message>
</context>
</TS>
