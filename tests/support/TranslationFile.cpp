#include "support/TranslationFile.h"

#include <QFile>
#include <QXmlStreamReader>

std::vector<TranslationEntry> ReadTranslationFile(const QString& path, QString* error) {
    std::vector<TranslationEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open ") + path;
        return entries;
    }
    QXmlStreamReader xml(&file);
    QString context;
    TranslationEntry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto tag = xml.name();
            if (tag == u"context") context.clear();
            else if (tag == u"name") context = xml.readElementText();
            else if (tag == u"message") entry = TranslationEntry{context, {}, {}, {}};
            else if (tag == u"source") entry.source = xml.readElementText();
            else if (tag == u"comment") entry.comment = xml.readElementText();
            else if (tag == u"translation") entry.translation = xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == u"message") {
            entries.push_back(entry);
        }
    }
    if (xml.hasError()) *error = path + QStringLiteral(": ") + xml.errorString();
    return entries;
}
