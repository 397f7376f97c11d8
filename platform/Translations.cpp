// SPDX-License-Identifier: GPL-3.0-or-later
#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace lomivka {

namespace {

// Knows only texts Qt's translations lack, so the order in which the two are asked is free.
class GapTranslator final : public QTranslator {
public:
    GapTranslator(std::span<const MissingTranslation> gaps, QObject* parent) : QTranslator(parent), gaps_(gaps) {}

    // The base class judges by a loaded file, and none is loaded here, so the table itself must
    // answer.
    bool isEmpty() const override { return gaps_.empty(); }

    QString translate(const char* context, const char* source, const char*, int) const override {
        for (const MissingTranslation& gap : gaps_)
            if (qstrcmp(gap.context, context) == 0 && qstrcmp(gap.english, source) == 0)
                return QString::fromUtf8(gap.translated);
        // A null string tells Qt that this translator has no such text, and it goes on to the next
        // one.
        return {};
    }

private:
    // A view only: the table must outlive the translator, which lives as long as the application.
    std::span<const MissingTranslation> gaps_;
};

}  // namespace

bool loadQtTranslations(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    const QLocale czech(QLocale::Czech, QLocale::CzechRepublic);
    QLocale::setDefault(czech);
    // The first folder that loads wins, so translations built into the program go before the
    // installed ones.
    for (const QString& folder :
         {QStringLiteral(":/translations"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)}) {
        if (translator->load(czech, QStringLiteral("qtbase"), QStringLiteral("_"), folder))
            return QCoreApplication::installTranslator(translator);
    }
    // Its parent would otherwise keep the unused translator until the application ends. The
    // default locale stays Czech even then.
    delete translator;
    return false;
}

void fillQtTranslationGaps(std::span<const MissingTranslation> gaps) {
    // The application owns the translator: a second window finds it there.
    const QString name = QStringLiteral("lomivka-translation-gaps");
    // Later calls change nothing, even with another table. The application object must exist by
    // now.
    if (QCoreApplication::instance()->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly)) return;
    auto* translator = new GapTranslator(gaps, QCoreApplication::instance());
    translator->setObjectName(name);
    QCoreApplication::installTranslator(translator);
}

}  // namespace lomivka
