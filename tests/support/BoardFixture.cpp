/*
 * Holds a shipped board file as lines and edits its sections and keys in memory. The first
 * Environment call builds the simulated board from the joined text, so edits made before it take
 * effect directly, and edits made after it need Rewrite. Writes picks the item writes out of the
 * board's call log. ProfileBytes builds a profile image as little-endian 32-bit words.
 */
#include "BoardFixture.h"

#include <sstream>

#include "TestFiles.h"

namespace zxtest {

namespace {

std::string SectionHeader(const std::string& section)
{
    return "[" + section + "]";
}

bool IsSectionHeader(const std::string& line)
{
    return !line.empty() && line[0] == '[';
}

void AppendWord(std::string& bytes, unsigned word)
{
    // Appends the low byte first, so 0x01020304 adds the bytes 04 03 02 01.
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((word >> shift) & 0xFF);
}

}  // namespace

BoardFixture::BoardFixture(const std::string& shippedBoard)
{
    m_lines =
        zxtest::ReadLines(zxtest::JoinPath(zxtest::SourceDir(), "platform\\kyacpi\\boards\\" + shippedBoard + ".ini"));
}

void BoardFixture::SetKey(const std::string& section, const std::string& key, const std::string& value)
{
    std::string header = SectionHeader(section);
    // Only the first line that matches the header is edited.
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i] != header)
            continue;
        size_t end = i + 1;
        // The search stops at the next header, so a key of the same name in a later section is
        // never replaced.
        for (; end < m_lines.size() && !IsSectionHeader(m_lines[end]); ++end) {
            // The '=' is part of the match, so the key "name" does not match a line "names=x".
            if (m_lines[end].compare(0, key.size() + 1, key + "=") == 0) {
                m_lines[end] = key + "=" + value;
                return;
            }
        }
        // A key missing from the section goes directly below the header, ahead of the section's
        // existing keys.
        m_lines.insert(m_lines.begin() + i + 1, key + "=" + value);
        return;
    }
    // A missing section is added at the end of the file with its one key.
    m_lines.push_back(header);
    m_lines.push_back(key + "=" + value);
}

void BoardFixture::RemoveSection(const std::string& section)
{
    std::string header = SectionHeader(section);
    for (size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i] != header)
            continue;
        size_t end = i + 1;
        while (end < m_lines.size() && !IsSectionHeader(m_lines[end]))
            ++end;
        // Erases the header and its body up to the next header. A section that is not there leaves
        // the file unchanged.
        m_lines.erase(m_lines.begin() + i, m_lines.begin() + end);
        return;
    }
}

namespace {

std::string JoinLines(const std::vector<std::string>& lines)
{
    std::string text;
    // Each line ends with CRLF, the last line included.
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

}  // namespace

zxtest::Environment BoardFixture::Environment()
{
    // The board is built only once; later edits reach it through Rewrite alone.
    if (!m_board)
        m_board = std::make_unique<zxtest::SimulatedBoard>(zxtest::SimulatedBoard::FromText(JoinLines(m_lines)));
    return m_board->Env();
}

bool BoardFixture::Rewrite()
{
    // With no board yet, building it now takes in every edit, so nothing can fail to be written.
    if (!m_board) {
        Environment();
        return true;
    }
    return m_board->Rewrite(JoinLines(m_lines));
}

std::vector<std::string> BoardFixture::LogLines() const
{
    return m_board ? m_board->LogLines() : std::vector<std::string>{};
}

std::vector<std::string> BoardFixture::Writes() const
{
    std::vector<std::string> writes;
    // A log line "... AcpiSetItemValue id=0x03010011 index=34 mode=0 result=1" gives
    // "id=0x03010011 index=34 mode=0 result=1".
    const std::string marker = "AcpiSetItemValue ";
    for (const std::string& line : LogLines()) {
        size_t at = line.find(marker);
        if (at != std::string::npos)
            writes.push_back(line.substr(at + marker.size()));
    }
    return writes;
}

std::string BoardFixture::BoardText() const
{
    return m_board ? m_board->BoardText() : std::string();
}

std::string ProfileBytes(const std::vector<std::pair<unsigned, int>>& records, unsigned version, unsigned count)
{
    std::string bytes = "KYOC";
    AppendWord(bytes, version);
    // By default the count is the number of records. Any other value makes the header disagree
    // with the records. Two records give 4 + 4 + 4 + 2×8 = 28 bytes.
    AppendWord(bytes, count == ~0u ? static_cast<unsigned>(records.size()) : count);
    for (const auto& [id, index] : records) {
        AppendWord(bytes, id);
        AppendWord(bytes, static_cast<unsigned>(index));
    }
    return bytes;
}

}  // namespace zxtest
