/*
 * Reads a stored mailing out of a database row and puts it into the mailings form as new work.
 * OfRecord just copies the row's columns; LoadAsNewMailing empties the attachment folder and
 * resets the form before it fills in anything, because the reset refills the pop-ups and can undo
 * choices made earlier. At the end the page itself counts the recipients and decides its buttons.
 */
#include "pages/mailings/MailingLoad.h"

#include "pages/EditorPanel.h"
#include "pages/PageServices.h"
#include "pages/mailings/MailingsPage.h"
#include "pages/RecordPages.h"
#include "codecs/PackedAttachments.h"

#include <QDir>
#include <QFile>

namespace MailingLoad {

Mailing OfRecord(const DatabaseRow& record, const QString& attachmentFolder) {
    Mailing mailing;
    mailing.subject = record.Text(QStringLiteral("Subject"));
    mailing.bodyText = record.Text(QStringLiteral("MessageBodyText"));
    mailing.bodyHtml = record.Text(QStringLiteral("MessageBodyHTML"));
    mailing.targetList = record.Text(QStringLiteral("TargetList"));
    mailing.language = record.Text(QStringLiteral("Language"));
    mailing.attachmentFolder = attachmentFolder;
    return mailing;
}

void LoadAsNewMailing(const MailingsPageControls& ui, const QList<Page*>& pages, Dictionary& dbStatus,
                      const Mailing& mailing) {
    // The same path as MailingsPage::StagingFolder, where the send and the form's tasks look for
    // the attachments, so the two must stay equal.
    const QString target = RecordPages::WorkFolder("NewMailing/Attachments");
    ui.Tab2LBAttachments->setRowCount(0);
    PackedAttachments::EmptyFolder(target);
    RecordPages::ResetTabForm(pages, MainPage::Mailings);
    dbStatus.insert(QString::fromLatin1(DBStatusKey::UnsavedActionsTabMailing), false);
    ui.Tab2CSignForm->update();

    ui.Tab2TFSubject->setText(mailing.subject);
    ui.Tab2TAMessageBodyText->LoadText(mailing.bodyText);
    ui.Tab2TAMessageBodyHTML->LoadText(mailing.bodyHtml);

    // An empty folder name means a mailing without files, and nothing is copied. QFile::copy does
    // not overwrite, so the copies rely on the target having been emptied above; a file that fails
    // is logged and the others still follow.
    if (!mailing.attachmentFolder.isEmpty()) {
        QDir().mkpath(target);
        for (const PackedAttachments::AttachmentFile& file : PackedAttachments::FolderFiles(mailing.attachmentFolder))
            if (!QFile::copy(mailing.attachmentFolder + u'/' + file.name, target + u'/' + file.name))
                RecordPages::LogFailure(QStringLiteral("Load as new mailing"),
                                        QStringLiteral("the attachment %1 could not be copied").arg(file.name));
    }
    // The list shows what the folder holds after the copy, without the system files.
    EditorPanel::ListFolder(ui.Tab2LBAttachments, target);

    RecordPages::ChoosePopupEntry(ui.Tab2PMMailingList, mailing.targetList);
    RecordPages::ChoosePopupEntry(ui.Tab2PMMailingLanguage, mailing.language);
    // The choices were made with the pop-ups' signals blocked: the count and the sign
    // follow them here, as after a choice by hand.
    for (Page* page : pages)
        if (auto* mailings = qobject_cast<MailingsPage*>(page)) mailings->ChoicesMade();
    ui.Tab2BBMailingReset->setEnabled(true);
    PageServices::ShowMainPage(MainPage::Mailings);
}

}  // namespace MailingLoad
