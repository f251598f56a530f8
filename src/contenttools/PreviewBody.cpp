#include "contenttools/PreviewBody.h"

#include "mail/ConditionalStatements.h"
#include "mail/Placeholders.h"

namespace PreviewBody {
QString Html(const QString& html) {
    // Every token of the vocabulary is known, with itself as its value: a block on a
    // token the program knows shows its THEN text, with the tokens in it as typed.
    static const PlaceholderValues tokens = [] {
        PlaceholderValues values;
        for (const QString& token : VocabularyTokens()) values.Set(token, token);
        return values;
    }();
    return EvaluateConditionalStatements(html, tokens, true);
}
}  // namespace PreviewBody
