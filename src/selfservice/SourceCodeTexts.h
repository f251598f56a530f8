/*
 * Gives ONDR_SAY one line per text: the window's name, the text's own name and the English
 * wording. The entries follow the user through the window: captions and buttons, the rows of the
 * task and format menus, the status line before and after generating, and last the sentences and
 * link captions for the generated code. Numbers at the end of a name tie entries to something
 * else: the task rows carry the values of SourceCode::Task, the format rows count from 1, and the
 * other pairs ending in 1 and 2 are two parts of one sentence.
 */
#pragma once
// The texts of the source-code assistant: its window's captions and menu rows, and the
// sentences that the generated snippets and its status line hold. They belong to the
// window (keys "WSourceCodeGenerator.Say…"); the generator, which has no window, reads
// them here. Three of them are empty in English: their sentence ends after the list
// label there.
#include "platform/Localized.h"

namespace SourceCodeTexts {
// A task row ends in the value of its SourceCode::Task, so SayPMCommandTaskMenu14 belongs to
// RemoveSubscription = 14, and a new task needs a row under its own number. TaskOfMenuText finds a
// task by comparing its menu text, so no two task rows may have the same wording within a
// language; otherwise one of them could not be told from the other. In a sentence of two parts the
// value stands between them: "We invite you to join our mailing list", the list label, then part
// 2. The empty second parts must stay, because another language may need words after the label.
ONDR_SAY(WSourceCodeGenerator, SayTitle, "Source Code Assistant (Self-Service Remote User Mgt.)")
ONDR_SAY(WSourceCodeGenerator, SayPMCommandTask, "Task")
ONDR_SAY(WSourceCodeGenerator, SayPMMailingList, "Mailing list")
ONDR_SAY(WSourceCodeGenerator, SayPMFormat, "Target format")
ONDR_SAY(WSourceCodeGenerator, SayPMLanguage, "Language")
ONDR_SAY(WSourceCodeGenerator, SayBBGenerateCode, "Generate code...")
ONDR_SAY(WSourceCodeGenerator, SayBBCopyToClipboard, "Copy to clipboard")
ONDR_SAY(WSourceCodeGenerator, SayPMCommandTaskMenu11, "Mailing list: Add subscription (+ basic profile)")
ONDR_SAY(WSourceCodeGenerator, SayPMCommandTaskMenu12, "Mailing list: Add subscription (+ detailed profile)")
ONDR_SAY(WSourceCodeGenerator, SayPMCommandTaskMenu13, "Mailing list: Send invitation (+ basic profile)")
ONDR_SAY(WSourceCodeGenerator, SayPMCommandTaskMenu14, "Mailing list: Remove subscription (keep user profile)")
ONDR_SAY(WSourceCodeGenerator, SayPMCommandTaskMenu21, "Profile management: Request user profile data")
ONDR_SAY(WSourceCodeGenerator, SayPMCommandTaskMenu22, "Profile management: Edit user profile")
ONDR_SAY(WSourceCodeGenerator, SayPMCommandTaskMenu23, "Profile management: Delete user profile (incl. all subscriptions)")
ONDR_SAY(WSourceCodeGenerator, SayPMFormatMenu1, "Website (HTML, JavaScript)")
ONDR_SAY(WSourceCodeGenerator, SayPMFormatMenu2, "E-mail (text format)")
ONDR_SAY(WSourceCodeGenerator, SayPMFormatMenu3, "E-mail (HTML format)")
ONDR_SAY(WSourceCodeGenerator, SayInfoStart, "Select the desired task and set further required parameters.")
ONDR_SAY(WSourceCodeGenerator, SayInfoGo, "Ready to create the desired source codes...")
ONDR_SAY(WSourceCodeGenerator, SayReadyWebsite,
         "Done. Please copy the code into your website's source (within <body>...</body>).")
ONDR_SAY(WSourceCodeGenerator, SayReadyMailing, "Done. Please copy the code into the message body of your mailing.")
// The web forms are complete pages of their own, not a part of one.
ONDR_SAY(WSourceCodeGenerator, SayReadyWebPage, "Done. The code is a complete web page: please save it as an HTML file of your website.")
ONDR_SAY(WSourceCodeGenerator, SayClickHereToSubscribeLink, "Click here to subscribe to the list !")
ONDR_SAY(WSourceCodeGenerator, SayClickHereToSubscribeText1,
         "Please click on the following link to subscribe to the mailing list")
ONDR_SAY(WSourceCodeGenerator, SayClickHereToSubscribeText2, "")
ONDR_SAY(WSourceCodeGenerator, SayAlternativeSendMail1, "Alternatively, you may send an e-mail to")
ONDR_SAY(WSourceCodeGenerator, SayAlternativeSendMail2, "and put this text into its subject line")
ONDR_SAY(WSourceCodeGenerator, SayInvitationFinal, "We are looking forward to meeting you on our mailing list soon ! :-)")
ONDR_SAY(WSourceCodeGenerator, SayClickHereToSubscribeInvitation1, "We invite you to join our mailing list")
ONDR_SAY(WSourceCodeGenerator, SayClickHereToSubscribeInvitation2, "")
ONDR_SAY(WSourceCodeGenerator, SayClickHereToRemove1,
         "Please click on the following link to unsubscribe from the mailing list")
ONDR_SAY(WSourceCodeGenerator, SayClickHereToRemove2, "")
ONDR_SAY(WSourceCodeGenerator, SayClickHereToDeleteProfile, "Please click on the following link to delete your profile")
ONDR_SAY(WSourceCodeGenerator, SayConfirmRemoveProfile, "Yes, please remove my profile !")
ONDR_SAY(WSourceCodeGenerator, SayClickHereToShowProfile,
         "Please click on the following link to get an e-mail with your personal profile")
ONDR_SAY(WSourceCodeGenerator, SayGetProfile, "Request profile data !")
ONDR_SAY(WSourceCodeGenerator, SayConfirmRemoveFromList, "Yes, cancel my subscription !")
ONDR_SAY(WSourceCodeGenerator, SayConfirmInvitation, "Yes, please subscribe me to the list !")
ONDR_SAY(WSourceCodeGenerator, SayCustomField, "Custom field")
ONDR_SAY(WSourceCodeGenerator, SayDoNotChange, "Don't change")
}  // namespace SourceCodeTexts
