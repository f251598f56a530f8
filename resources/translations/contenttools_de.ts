<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>WConditionalStatementTool</name>
    <message>
        <source>Conditional Statement Assistant</source>
        <comment>SayTitle</comment>
        <translation>Assistent für bedingte Anweisungen</translation>
    </message>
    <message>
        <source>Condition 1:</source>
        <comment>SayCondition1</comment>
        <translation>Bedingung 1:</translation>
    </message>
    <message>
        <source>Condition 2:</source>
        <comment>SayCondition2</comment>
        <translation>Bedingung 2:</translation>
    </message>
    <message>
        <source>Text module 1 (statement is true):</source>
        <comment>SayShowValue1</comment>
        <translation>Textbaustein 1 (Aussage ist wahr):</translation>
    </message>
    <message>
        <source>Optional text module 2 (statement is false):</source>
        <comment>SayShowValue2</comment>
        <translation>Optionaler Textbaustein 2 (Aussage ist falsch):</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <comment>SayCopyToClipboard</comment>
        <translation>In die Zwischenablage</translation>
    </message>
    <message>
        <source>Insert text...</source>
        <comment>SayInsertToText</comment>
        <translation>Text einfügen...</translation>
    </message>
    <message>
        <source>Fill in the form to create a conditional statement.</source>
        <comment>SayInfoStart</comment>
        <translation>Füllen Sie das Formular aus, um eine bedingte Anweisung zu erstellen.</translation>
    </message>
    <message>
        <source>Done. You can now take over the conditional statement to your mailing.</source>
        <comment>SayInfoReady</comment>
        <translation>Fertig. Sie können die bedingte Anweisung jetzt in Ihr Mailing übernehmen.</translation>
    </message>
    <message>
        <source>Please don't use reserved keywords, since these may have negative effects.</source>
        <comment>SayErrorReservedKeywords</comment>
        <translation>Bitte verwenden Sie keine reservierten Schlüsselwörter, da diese unerwünschte Folgen haben können.</translation>
    </message>
    <message>
        <source>is empty</source>
        <comment>SayIsEmpty</comment>
        <translation>ist leer</translation>
    </message>
    <message>
        <source>is not empty</source>
        <comment>SayIsNotEmpty</comment>
        <translation>ist nicht leer</translation>
    </message>
    <message>
        <source>matches regular expression</source>
        <comment>SayRegExMatch</comment>
        <translation>passt zu Regex</translation>
    </message>
    <message>
        <source>None</source>
        <comment>SayDisabled</comment>
        <translation>Keine</translation>
    </message>
    <message>
        <source>AND</source>
        <comment>SayConnectorAND</comment>
        <translation>UND</translation>
    </message>
    <message>
        <source>OR</source>
        <comment>SayConnectorOR</comment>
        <translation>ODER</translation>
    </message>
    <message>
        <source>XOR</source>
        <comment>SayConnectorXOR</comment>
        <translation>XOR</translation>
    </message>
    <message>
        <source>&lt;IF #CommandTag1# #Operator1# "#ConditionValue1#" THEN&gt;
#Statement1#
&lt;ELSE&gt;
#Statement2#
&lt;/IF&gt;
</source>
        <comment>ConditionalStatementTemplate1</comment>
        <translation>&lt;IF #CommandTag1# #Operator1# "#ConditionValue1#" THEN&gt;
#Statement1#
&lt;ELSE&gt;
#Statement2#
&lt;/IF&gt;
</translation>
    </message>
    <message>
        <source>&lt;IF #CommandTag1# #Operator1# "#ConditionValue1#" #LogicalConnector# #CommandTag2# #Operator2# "#ConditionValue2#" THEN&gt;
#Statement1#
&lt;ELSE&gt;
#Statement2#
&lt;/IF&gt;
</source>
        <comment>ConditionalStatementTemplate2</comment>
        <translation>&lt;IF #CommandTag1# #Operator1# "#ConditionValue1#" #LogicalConnector# #CommandTag2# #Operator2# "#ConditionValue2#" THEN&gt;
#Statement1#
&lt;ELSE&gt;
#Statement2#
&lt;/IF&gt;
</translation>
    </message>
</context>
<context>
    <name>WPreviewHTML</name>
    <message>
        <source>HTML Preview</source>
        <comment>SayTitle</comment>
        <translation>HTML-Vorschau</translation>
    </message>
</context>
<context>
    <name>WPrintMailing</name>
    <message>
        <source>Which part of the mailing do you want to print ?</source>
        <comment>SayHeadline</comment>
        <translation>Welchen Teil des Mailings möchten Sie drucken ?</translation>
    </message>
    <message>
        <source>Text message body</source>
        <comment>SayTextBody</comment>
        <translation>Nachrichtentext im Textformat</translation>
    </message>
    <message>
        <source>HTML message body (source code)</source>
        <comment>SayHTMLBody</comment>
        <translation>Nachrichtentext im HTML-Format (Quellcode)</translation>
    </message>
</context>
<context>
    <name>WValidateLinks</name>
    <message>
        <source>Hyperlink Validator</source>
        <comment>SayTitle</comment>
        <translation>Link-Prüfung</translation>
    </message>
    <message>
        <source>No.</source>
        <comment>SayLBResults0</comment>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Result (status code)</source>
        <comment>SayLBResults1</comment>
        <translation>Ergebnis (Statuscode)</translation>
    </message>
    <message>
        <source>URL</source>
        <comment>SayLBResults2</comment>
        <translation>URL</translation>
    </message>
</context>
</TS>
