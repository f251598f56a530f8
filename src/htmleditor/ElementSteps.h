#pragma once
// The element steps of the page generation: each appends one element's markup to the
// page and its piece to the transcript. The run has written the element's block
// opening before and closes the block after.
#include "htmleditor/PageValues.h"

#include <QString>

namespace PageGeneration {

struct PageOutput {
    QString page;
    QString transcript;
};

void AppendHeadline(const Values& element, PageOutput& out);
void AppendContent(const Values& element, PageOutput& out);
void AppendPicture(const Values& element, PageOutput& out);
void AppendGallery(const Values& element, PageOutput& out);
void AppendHyperlink(const Values& element, PageOutput& out);
void AppendSpace(PageOutput& out);
void AppendSource(const Values& element, PageOutput& out);
void AppendForm(const Values& element, PageOutput& out);

// "left", "center" or "right" in any letter case, in small letters; empty otherwise.
QString AlignmentWord(const QString& value);

}  // namespace PageGeneration
