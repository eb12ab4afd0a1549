#include "settings_match.h"

#include <algorithm>

namespace zavro::purchase_parameters {

namespace {

// What a word typed is worth where it is found: in the caption, around it, in the column.
constexpr int kCaptionStart = 30, kCaptionInside = 20;
constexpr int kAroundStart = 12, kAroundInside = 8;
constexpr int kColumnStart = 6, kColumnInside = 4;
// What the whole text typed is worth as the caption, its beginning or a part of it.
constexpr int kWholeCaption = 100, kCaptionBeginning = 50, kCaptionPart = 25;

// 2: `word` begins a word of `text`, 1: it is inside one, 0: not there.
int foundIn(const QString& text, const QString& word) {
    int found = 0;
    for (qsizetype at = text.indexOf(word); at >= 0; at = text.indexOf(word, at + 1)) {
        if (at == 0 || text.at(at - 1) == u' ')
            return 2;
        found = 1;
    }
    return found;
}

int worth(int found, int start, int inside) { return found == 2 ? start : found == 1 ? inside : 0; }

}  // namespace

QString searchFolded(const QString& text) {
    QString folded;
    folded.reserve(text.size());
    for (const QChar letter : text.normalized(QString::NormalizationForm_KD)) {
        if (letter.category() == QChar::Mark_NonSpacing)
            continue;
        folded += letter.isLetterOrNumber() ? letter.toCaseFolded() : QChar(u' ');
    }
    return folded.simplified();
}

SettingsIndex::SettingsIndex(const std::vector<Setting>& settings) {
    entries_.reserve(settings.size());
    for (const Setting& setting : settings) {
        const QStringList around = setting.path.mid(0, setting.path.size() - 1);
        entries_.push_back({searchFolded(setting.path.value(setting.path.size() - 1)),
                            searchFolded(around.join(u' ')), searchFolded(setting.column)});
    }
}

std::vector<std::size_t> SettingsIndex::find(const QString& typed) const {
    const QString phrase = searchFolded(typed);
    const QStringList words = phrase.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    std::vector<std::pair<int, std::size_t>> scored;
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        const Entry& entry = entries_[index];
        int score = 0;
        for (const QString& word : words) {
            const int best = std::max({worth(foundIn(entry.caption, word), kCaptionStart, kCaptionInside),
                                       worth(foundIn(entry.around, word), kAroundStart, kAroundInside),
                                       worth(foundIn(entry.column, word), kColumnStart, kColumnInside)});
            if (best == 0) {
                score = 0;
                break;
            }
            score += best;
        }
        if (score == 0)
            continue;
        if (entry.caption == phrase)
            score += kWholeCaption;
        else if (entry.caption.startsWith(phrase))
            score += kCaptionBeginning;
        else if (words.size() > 1 && entry.caption.contains(phrase))
            score += kCaptionPart;
        scored.emplace_back(score, index);
    }
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::size_t> found;
    found.reserve(scored.size());
    for (const auto& [score, index] : scored)
        found.push_back(index);
    return found;
}

}  // namespace zavro::purchase_parameters
