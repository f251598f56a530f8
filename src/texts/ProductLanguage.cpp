#include "texts/ProductLanguage.h"

#include "texts/SayMe.h"

namespace ProductLanguage {

Resources ResourcesFor(const QString& softwareLanguage) {
    if (softwareLanguage == u"deutsch") return Resources::German;
    if (softwareLanguage == u"english") return Resources::English;
    return Resources::None;
}

Resources Current() { return ResourcesFor(SayMe::SoftwareLanguage()); }

QString UserGuideResource(Resources resources) {
    switch (resources) {
    case Resources::German: return QStringLiteral("UserGuide_deutsch.pdf");
    case Resources::English: return QStringLiteral("UserGuide_english.pdf");
    case Resources::None: break;
    }
    return QString();
}

QString WebFormTemplateResource(Resources resources, int templateNumber) {
    if (templateNumber != 12 && templateNumber != 22) return QString();
    QString suffix;
    switch (resources) {
    case Resources::German: suffix = QStringLiteral("de"); break;
    case Resources::English: suffix = QStringLiteral("en"); break;
    case Resources::None: return QString();
    }
    return QStringLiteral("SelfService_%1_WH_%2.html").arg(templateNumber).arg(suffix);
}

QString DefaultLanguageFlag(const QString& recordLabel, const QString& softwareLanguage) {
    const bool known = ResourcesFor(softwareLanguage) != Resources::None;
    return known && recordLabel == softwareLanguage ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

QString UpdateDownloadFile() { return SayMe::SoftwarePackage() + QStringLiteral(".zip"); }

}  // namespace ProductLanguage
