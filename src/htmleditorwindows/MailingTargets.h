#pragma once
// The forms that receive a finished HTML mailing: the Mailings page, the Templates and
// Scheduler pages, the template editor and the scheduled-mailing editor. Each is
// reached through a MailingTarget, a small object that lives as long as its form (it is
// the form's child): the editor keeps it in a guarded pointer, so a form closed
// meanwhile is noticed and never brought back as an empty one.
//
// The forms' own layers register their targets by their MailingForm; a window opener may
// also hand its target to the editor directly.
#include "contenttools/MailingForm.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

class MailingTarget : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The window of the form (where the hand-over's questions are shown).
    virtual QWidget* Window() const = 0;
    virtual QString HtmlBody() const = 0;
    // Each replaces the whole text of its field; the field's own change handler marks
    // the form changed, as an edit by the user does.
    virtual void SetSubject(const QString& text) = 0;
    virtual void SetHtmlBody(const QString& text) = 0;
    virtual void SetTextBody(const QString& text) = 0;
    // Enables the form's HTML-assistant button again (its editor has closed).
    virtual void EnableAssistantButton() = 0;
    // Brings the form before the user (used when an editor opens on a project file).
    virtual void ShowForm() {}
    // The record the form shows now, by its key: a page's form shows one record of its list
    // after another, and an editor hands its page only to the record it was opened from.
    // Empty for a form that always holds the same (the Mailings page, an editor window).
    virtual QString ShownRecord() const { return QString(); }

Q_SIGNALS:
    // A record of the form was saved under a new key: an editor opened from it follows it.
    void RecordRenamed(const QString& from, const QString& to);
};

namespace MailingTargets {
// Registers how the target of a form is found (nullptr: none now).
void Register(MailingForm form, std::function<MailingTarget*()> find);
// The target registered for the form, or nullptr.
MailingTarget* Find(MailingForm form);
}  // namespace MailingTargets
