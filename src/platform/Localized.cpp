#include "platform/Localized.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <vector>

namespace {
std::vector<std::unique_ptr<QTranslator>>& Installed() {
    static std::vector<std::unique_ptr<QTranslator>> list;
    return list;
}

QString CurrentLanguageCode() {
    return QLocale().name().section(u'_', 0, 0);
}

std::vector<std::unique_ptr<QTranslator>> LoadTranslators(const QString& code) {
    std::vector<std::unique_ptr<QTranslator>> result;
    const QDir dir(QStringLiteral(":/translations"));
    const QStringList files = dir.entryList({QStringLiteral("*_%1.qm").arg(code)}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(dir.filePath(file))) result.push_back(std::move(translator));
    }
    return result;
}

// Maps the interface language names ("deutsch", "english") to codes; anything else is taken as a code.
QString CodeOf(const QString& language) {
    const QString lower = language.toLower();
    if (lower == u"deutsch" || lower == u"german") return QStringLiteral("de");
    if (lower == u"english") return QStringLiteral("en");
    return lower;
}
}  // namespace

QString LocalizedText(const char* owner, const char* name, const char* englishDefault, const QString& language) {
    // English is the language of the defaults: asked for, a text is its default, without
    // a look-up, so that the English words of log lines may be had on any thread.
    if (!language.isEmpty() && CodeOf(language) == u"en") return QString::fromUtf8(englishDefault);
    if (language.isEmpty() || CodeOf(language) == CurrentLanguageCode()) {
        if (!QCoreApplication::instance()) return QString::fromUtf8(englishDefault);
        return QCoreApplication::translate(owner, englishDefault, name);
    }
    // Another language than the current one: ask its translations directly.
    static QHash<QString, std::shared_ptr<std::vector<std::unique_ptr<QTranslator>>>> cache;
    const QString code = CodeOf(language);
    auto it = cache.find(code);
    if (it == cache.end())
        it = cache.insert(code, std::make_shared<std::vector<std::unique_ptr<QTranslator>>>(LoadTranslators(code)));
    for (const auto& translator : **it) {
        const QString text = translator->translate(owner, englishDefault, name);
        if (!text.isNull() && !text.isEmpty()) return text;
    }
    return QString::fromUtf8(englishDefault);
}

QString ShownDecimal(const QString& number) { return QString(number).replace(u'.', QLocale().decimalPoint()); }

QString ShownCount(qint64 number) { return QLocale().toString(number); }

int InstallTranslations(const QString& languageCode) {
    RemoveTranslations();
    const QString code = languageCode.isEmpty() ? QLocale::system().name().section(u'_', 0, 0) : languageCode;
    if (code == u"en" || code == u"C" || code.isEmpty()) return 0;
    auto translators = LoadTranslators(code);
    // Qt's own windows and buttons (file, colour and print dialogs, standard buttons)
    // speak the same language as the program's, when the system has Qt's translations.
    if (!translators.empty()) {
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QStringLiteral("qt_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            translators.push_back(std::move(qt));
    }
    for (auto& translator : translators) {
        QCoreApplication::installTranslator(translator.get());
        Installed().push_back(std::move(translator));
    }
    if (!Installed().empty()) QLocale::setDefault(QLocale(code));
    return int(Installed().size());
}

void RemoveTranslations() {
    for (auto& translator : Installed()) QCoreApplication::removeTranslator(translator.get());
    Installed().clear();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}
