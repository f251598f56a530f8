#pragma once
// The HTML body functions behind the format buttons of the mail body forms. Each works
// on the HTML body of its form (BodyBlocks) and puts its text in place of the body's
// selection, every line ended with the platform's line end. They show no messages of
// their own beyond the ones named here and report only by their result; a form whose
// body block is not registered changes no text.
#include "contenttools/MailingForm.h"

#include <QString>

class QWidget;

// The format buttons and the two labels of a body block follow the page shown: enabled
// and black on the HTML page, disabled and grey on the text page. On the templates and
// scheduler pages the buttons enable only while the page's record field is enabled.
void SwitchMailBodyFormatButtons(MailingForm form, bool html);

// Show their dialog as a sheet of parent's window; true when a snippet was built.
bool InsertHTMLImage(QWidget* parent, MailingForm form);
bool InsertHTMLLink(QWidget* parent, MailingForm form);
bool InsertHTMLTable(QWidget* parent, MailingForm form);
bool InsertHTMLList(QWidget* parent, MailingForm form);

// The page skeleton: the whole field on an empty field, the field's text as the body
// of a new skeleton when it has no page yet, nothing when it has one. True when
// something was inserted.
bool InsertHTMLStructure(MailingForm form);
// A colour from the picker as "#RRGGBB", without a line end. True when one was picked.
bool InsertHTMLColour(MailingForm form);
// An HTML file into the body: taken as it is into an empty body, else replacing or
// appended after asking. A file that cannot be read gives a note and changes nothing.
void ImportHTMLFile(MailingForm form);
