/*
 * Builds the text without its literal marks and keeps just enough to map positions back. The
 * constructor records where each mark was dropped, and fromStored and toStored count marks from
 * that list. replace matches on the text as read but splices the stored text, so marks outside the
 * matches survive. In the examples below M stands for a mark: stored "M<iM>" reads "<i>" with
 * m_readAt {0, 2}.
 */
#include "ReadableText.h"

#include "Base/TextScanHelper.h"
#include "Subtitle/CueTimeHelper.h"

#include <algorithm>

ReadableText::ReadableText(const QString &stored)
{
    const QChar *data = stored.constData();
    const int size = stored.size();
    const QChar mark(CueTimeHelper::LiteralMark);
    int from = 0;
    for (int i = TextScanHelper::indexOf(data, 0, size, mark); i < size;
         i = TextScanHelper::indexOf(data, i + 1, size, mark)) {
        // A mark character that fails this test is ordinary text and stays in.
        if (!CueTimeHelper::isLiteralMarkAt(data, size, i))
            continue;
        if (m_readAt.isEmpty())
            m_text.reserve(size);
        m_text.append(data + from, i - from);
        // The size so far is the read position of the character that comes next, since the mark
        // itself is not copied.
        m_readAt.append(m_text.size());
        from = i + 1;
    }
    if (m_readAt.isEmpty()) {
        m_text = stored;
        return;
    }
    m_text.append(data + from, size - from);
}

int ReadableText::fromStored(int position) const
{
    // Mark k stands at the stored position m_readAt[k] + k, so these rise
    // as k does: the marks before `position` are a leading run of them.
    int low = 0;
    int high = m_readAt.size();
    while (low < high) {
        const int k = (low + high) / 2;
        // Strictly less, so a mark does not count itself: in "M<iM>" the second mark, at 3, has
        // one mark before it and maps to 2, the place of ">".
        if (m_readAt.at(k) + k < position)
            low = k + 1;
        else
            high = k;
    }
    return position - low;
}

int ReadableText::storedPositionOf(int readPosition) const
{
    // The marks before the character: those that stand at or before its
    // place as read.
    const int before = int(std::upper_bound(m_readAt.begin(), m_readAt.end(), readPosition) - m_readAt.begin());
    // In "M<iM>" read position 2 has two marks at or before it and gives 4.
    return readPosition + before;
}

// The end is taken from the last character, not the one after: for "<i" in "M<iM>" that gives [1,
// 3), while mapping the end itself would give 4 and take in the second mark. An empty span stays
// empty.
void ReadableText::toStored(int start, int end, int *from, int *to) const
{
    *from = storedPositionOf(start);
    *to = end > start ? storedPositionOf(end - 1) + 1 : *from;
}

namespace {

struct BackReference
{
    int position; // in the replacement text
    int length;
    int group;
};

// The group references of a replacement text by QString::replace's rules: a
// "\" and one or two digits naming a group the expression has (two when the
// two-digit number names one); anything else is written as it stands.
QVector<BackReference> backReferencesOf(const QString &to, int groups)
{
    QVector<BackReference> references;
    for (int i = 0; i + 1 < to.size(); ++i) {
        if (to.at(i) != QLatin1Char('\\'))
            continue;
        int group = to.at(i + 1).digitValue();
        // digitValue() is -1 for a character that is no digit, so this also skips a "\" before
        // other text.
        if (group <= 0 || group > groups)
            continue;
        int length = 2;
        if (i + 2 < to.size()) {
            const int second = to.at(i + 2).digitValue();
            // With 12 groups "\12" names group 12; with one group it is group 1 followed by a
            // plain "2".
            if (second >= 0 && group * 10 + second <= groups) {
                group = group * 10 + second;
                ++length;
            }
        }
        references.append({i, length, group});
    }
    return references;
}

} // namespace

bool ReadableText::replace(QString &stored, const QRegularExpression &expression, const QString &to)
{
    const ReadableText readable(stored);
    // Without marks both texts are the same, and QString::replace does the work.
    if (!readable.hasMarks()) {
        if (!expression.match(stored).hasMatch())
            return false;
        stored.replace(expression, to);
        return true;
    }
    if (!expression.isValid())
        return false;
    const QVector<BackReference> references = backReferencesOf(to, expression.captureCount());
    QString result;
    bool matched = false;
    int copied = 0;
    QRegularExpressionMatchIterator matches = expression.globalMatch(readable.text());
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        int from = 0;
        int end = 0;
        readable.toStored(match.capturedStart(), match.capturedEnd(), &from, &end);
        if (!matched)
            result.reserve(stored.size() + to.size());
        matched = true;
        // copied is the stored position up to which the input is dealt with; matches come in
        // rising order, so the stretch between them goes over with its marks. Replacing "i" by "b"
        // in "M<iM>" gives "M<bM>".
        result.append(stored.constData() + copied, from - copied);
        int written = 0;
        for (const BackReference &reference : references) {
            result.append(to.constData() + written, reference.position - written);
            // A group that took no part in the match starts at -1, and its reference writes
            // nothing.
            if (match.capturedStart(reference.group) >= 0) {
                int groupFrom = 0;
                int groupTo = 0;
                readable.toStored(match.capturedStart(reference.group), match.capturedEnd(reference.group),
                                  &groupFrom, &groupTo);
                result.append(stored.constData() + groupFrom, groupTo - groupFrom);
            }
            written = reference.position + reference.length;
        }
        result.append(to.constData() + written, to.size() - written);
        copied = end;
    }
    if (!matched)
        return false;
    result.append(stored.constData() + copied, stored.size() - copied);
    // Assigned only now, as the position mapping and the copying above need the old text.
    stored = result;
    return true;
}
