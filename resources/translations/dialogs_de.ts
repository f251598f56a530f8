<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>WAboutMe</name>
    <message>
        <source>About Ondrelo</source>
        <comment>SayWindowHeadline</comment>
        <translation>Über Ondrelo</translation>
    </message>
    <message>
        <source>About This Software</source>
        <comment>SaySoftwareDetails</comment>
        <translation>Über diese Software</translation>
    </message>
    <message>
        <source>Installed version:</source>
        <comment>SaySoftwareVersion</comment>
        <translation>Installierte Version:</translation>
    </message>
    <message>
        <source>More</source>
        <comment>SayButtonWebsite</comment>
        <translation>Mehr</translation>
    </message>
    <message>
        <source>Help and Support Center</source>
        <comment>SayButtonAssistance</comment>
        <translation>Hilfe- und Supportcenter</translation>
    </message>
    <message>
        <source>FAQs and How-To Articles</source>
        <comment>SayButtonFAQs</comment>
        <translation>FAQs und Anleitungen</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <comment>SayButtonCheckUpdates</comment>
        <translation>Nach Updates suchen...</translation>
    </message>
</context>
<context>
    <name>WAppQuitConfirmation</name>
    <message>
        <source>Quit Application</source>
        <comment>SayDefaultWindowHeadline</comment>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>Do you want to quit the application ?</source>
        <comment>SayDefaultHeadline</comment>
        <translation>Möchten Sie das Programm beenden ?</translation>
    </message>
    <message>
        <source>All windows will be closed.</source>
        <comment>SayDefaultMessage</comment>
        <translation>Alle Fenster werden geschlossen.</translation>
    </message>
    <message>
        <source>Yes, quit application</source>
        <comment>SayButtonQuit</comment>
        <translation>Ja, Programm beenden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>SayButtonCancel</comment>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>WFeatureRequiresConfiguration</name>
    <message>
        <source>Software configuration incomplete !</source>
        <comment>SayHeadline</comment>
        <translation>Software-Konfiguration unvollständig !</translation>
    </message>
    <message>
        <source>Bevor you can use this feature, please go to the software preferences window and complete the configuration.</source>
        <comment>SayMessage</comment>
        <translation>Bevor Sie diese Funktion verwenden können, öffnen Sie bitte das Einstellungsfenster der Software und vervollständigen Sie die Konfiguration.</translation>
    </message>
    <message>
        <source>Go to "My Preferences"...</source>
        <comment>SayMyPreferences</comment>
        <translation>Zu den "Einstellungen"...</translation>
    </message>
</context>
<context>
    <name>WSoftwareErrorMessage</name>
    <message>
        <source>Software Operation Error</source>
        <comment>SayWindowHeadline</comment>
        <translation>Fehler im Programmablauf</translation>
    </message>
    <message>
        <source>This problem needs your attention !</source>
        <comment>SayHeadline</comment>
        <translation>Dieses Problem erfordert Ihre Aufmerksamkeit !</translation>
    </message>
    <message>
        <source>Internal error detected !</source>
        <comment>SayDefaultMessage</comment>
        <translation>Interner Fehler erkannt !</translation>
    </message>
    <message>
        <source>I'm trying to continue normal operation...

However, it's recommended to restart the software. If the problem persists, please contact our customer service for assistance.</source>
        <comment>SayMessageFooter</comment>
        <translation>Ich versuche, den normalen Betrieb fortzusetzen...

Es wird jedoch empfohlen, die Software neu zu starten. Wenn das Problem weiterhin besteht, wenden Sie sich bitte an unseren Kundendienst.</translation>
    </message>
    <message>
        <source>Continue</source>
        <comment>SayContinue</comment>
        <translation>Fortfahren</translation>
    </message>
</context>
</TS>
