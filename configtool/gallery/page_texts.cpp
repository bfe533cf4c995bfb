/*
 * Gathers the Chinese texts of the device pages for translation from two independent sources.
 * CatalogueTexts creates and initialises the pages in tab order and passes each through AddLayout
 * and, where the catalogue has a description, AddDescription; one Collector carries the current
 * page's number and drops texts that hold no Chinese. SourceTexts instead scans source files with
 * a small lexer that knows comments, character literals and strings. Neither removes repeats, so a
 * text found on two pages is listed twice.
 */
#include "page_texts.h"

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/category_tree.h"
#include "app/page_walk.h"
#include "link/modbus_exception.h"
#include "pages/battery_text.h"
#include "pages/display_board_page.h"
#include "pages/generic_page.h"
#include "pages/page_catalog.h"

namespace {

constexpr const char* kPages = "Pages";

// Whoever fills it sets resource first: each text added is stamped with the number that stands
// there at that moment.
struct Collector {
    std::vector<PageText> texts;
    int resource = 0;

    void Add(const std::string& text, const char* where, const char* context = kPages) {
        // Callers pass whatever they find; numbers, Latin names and empty strings stop here.
        if (NeedsTranslation(text))
            texts.push_back({context, text, resource, where});
    }
    // A listing as the view translates it (page_text.h): a line with a colon as its name up
    // to the colon, numbered ("listing"), and the words of its value; other lines whole.
    void AddLines(const std::string& text) {
        // Example: "通道1,在线状态:在线" gives "通道1,在线状态:" as a listing and "在线" as a field.
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            // getline splits at the line feed only, so a CR LF ending leaves its carriage return
            // on the line.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // Only the ASCII colon splits. The full-width one is three other bytes in UTF-8, so a
            // line that has only that one goes in whole.
            const std::size_t colon = line.find(':');
            if (colon == std::string::npos) {
                Add(line, "field");
                continue;
            }
            Add(line.substr(0, colon + 1), "listing");
            std::istringstream words(line.substr(colon + 1));
            // Two spaces in a row give an empty word, which Add drops.
            for (std::string word; std::getline(words, word, ' ');)
                Add(word, "field");
        }
    }
};

// What a page lays out, and what its controls hold once it is created.
void AddLayout(Collector& out, CDevicePage& page) {
    // OnInit must have run on the page before this, so that the model is read as creation left it.
    FormModel& model = page.Model();
    for (const LayoutLine& line : page.Layout().lines) {
        for (const ControlDesc& c : line) {
            switch (c.kind) {
                case ControlKind::Label:
                case ControlKind::Note:
                    out.Add(c.text, "label");
                    // The model may hold another text than the layout gives, so both are listed; a
                    // label with id 0 is not looked up.
                    if (c.id != 0)
                        out.Add(model.Text(c.id), "label");
                    break;
                case ControlKind::Button:
                case ControlKind::CheckBox:
                    out.Add(c.text, "button");
                    break;
                case ControlKind::Combo:
                    for (const std::string& item : model.Items(c.id))
                        out.Add(item, "item");
                    // The combo's own text is taken besides its items, in case it is none of them;
                    // otherwise it is just a repeat.
                    out.Add(model.Text(c.id), "item");
                    break;
                case ControlKind::Edit:
                    out.Add(model.Text(c.id), "field");
                    break;
                case ControlKind::Output:
                    out.AddLines(model.Text(c.id));
                    break;
                case ControlKind::Picture:
                    break;
            }
        }
    }
}

// The question a command asks first: the address is a number, translated as %1.
std::string Question(const std::string& action) {
    // The text around the action is Chinese itself, so a question passes NeedsTranslation even
    // when the action is a Latin name.
    return "确定要对地址 1 的设备执行“" + action + "”吗？";
}

// What a described page may show after creation: value texts, choices, the texts an item
// gives, the questions before its commands and the messages they report.
void AddDescription(Collector& out, const PageDescription& d) {
    // Shared by the rows and by the overrides a combo item puts in their place. otherText counts
    // only for reads of the ValueText kind.
    const auto addRead = [&out](const ReadSpec& read) {
        for (const ValueText& v : read.texts)
            out.Add(v.text, "field");
        if (read.kind == ReadKind::ValueText)
            out.Add(read.otherText, "field");
    };
    // Lets a command find the row of its field further down. The pointers refer into d.rows, which
    // outlives the map; of two rows with the same field the later one stays.
    std::map<int, const RowDesc*> rowsByField;
    for (const RowDesc& row : d.rows) {
        rowsByField[row.field] = &row;
        addRead(row.read);
        if (row.choice) {
            for (const std::string& item : row.choice->items)
                out.Add(item, "item");
        }
    }
    for (const ComboDesc& combo : d.combos) {
        for (const std::string& item : combo.items)
            out.Add(item, "item");
        // Puts the effects of the listed items and the optional fallback into one list, so that
        // the loop below treats them alike.
        std::vector<const ItemEffect*> effects;
        for (const ItemEffect& e : combo.effects)
            effects.push_back(&e);
        if (combo.otherwise)
            effects.push_back(&*combo.otherwise);
        for (const ItemEffect* e : effects) {
            for (const ValueText& t : e->texts)
                out.Add(t.text, "label");
            for (const RowOverride& row : e->rows) {
                if (row.read)
                    addRead(*row.read);
            }
        }
    }
    for (const CommandDesc& c : d.commands) {
        // The success message is optional, the failure message is not.
        if (c.report.success)
            out.Add(c.report.success->text, "message");
        out.Add(c.report.failure.text, "message");
        if (!c.confirm)
            continue;
        const auto row = rowsByField.find(c.field);
        // The action is named by the first of these that is not empty: the command's own action,
        // the label of the row with its field, the command's text. The test against end() must
        // precede the use of the row, since a command's field may have none.
        const std::string action = !c.action.empty() ? c.action
                                   : row != rowsByField.end() && !row->second->label.empty()
                                       ? row->second->label
                                       : c.text;
        out.Add(Question(action), "question");
    }
    for (const std::string& note : d.notes)
        out.Add(note, "label");
}

void AddTabTitles(Collector& out) {
    for (const TabSpec& tab : MainTabs())
        out.Add(tab.title, "category", "PageCatalog");
    for (const CategorySpec& category : CategorySpecs()) {
        // A tab whose resource is itself a category leads to further tabs; the others are listed
        // as page titles.
        for (const TabSpec& tab : category.tabs)
            out.Add(tab.title, FindCategory(tab.resource) ? "category" : "title", "PageCatalog");
    }
}

}  // namespace

bool NeedsTranslation(const std::string& text) {
    // The lead bytes of UTF-8 for U+3000..U+9FFF (CJK punctuation, kana, ideographs) and the
    // full-width forms U+FF00..U+FFEF ("：", "（").
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        const auto b1 = static_cast<unsigned char>(text[i + 1]);
        // Example: "通" is E9 80 9A and matches by its first byte. Continuation bytes lie in
        // 80..BF, so starting in the middle of a character gives no false match.
        if ((b0 >= 0xE3 && b0 <= 0xE9) || (b0 == 0xEF && (b1 == 0xBC || b1 == 0xBD)))
            return true;
    }
    return false;
}

std::vector<PageText> CatalogueTexts() {
    Collector out;
    // Runs while resource is still 0, since titles and categories belong to no single page.
    AddTabTitles(out);
    for (const PagePlace& place : DevicePagesInTabOrder()) {
        out.resource = place.resource;
        std::unique_ptr<CDevicePage> page = PageCatalog::Instance().Create(place.resource);
        // Fills the model that AddLayout reads, so it has to come first.
        page->OnInit();
        AddLayout(out, *page);
        if (const PageDescription* d = PageCatalog::Instance().Find(place.resource))
            AddDescription(out, *d);
    }
    // Back to 0: the texts from here on belong to no single page, and would otherwise carry the
    // last page's number.
    out.resource = 0;
    // The device's refusals, as the messages of every page's reads and writes name them.
    for (int code = 1; code <= 0x0B; ++code)
        out.Add(DeviceRefusalText(static_cast<std::uint8_t>(code)), "message");
    // One code beyond the loop's range, so that the text given for such a code is listed too.
    out.Add(DeviceRefusalText(0x7F), "message");
    // The lines of the battery listings: "通道1,在线状态:在线" and the like.
    for (int type = 0; type < 8; ++type) {
        for (const std::uint16_t value :
             {std::uint16_t{0}, std::uint16_t{1}, std::uint16_t{0x3F}}) {
            // Both words carry the same value, which makes three sample lines for each of the
            // eight types.
            const std::uint16_t words[] = {value, value};
            out.AddLines(CellRecordLine(type, 1, words));
        }
    }
    // The clock of the display boards, with its weekday.
    for (std::uint16_t day = 1; day <= 7; ++day)
        out.Add(FormatClockText({2024, 3, 5, 10, 20, 30, day}), "field");
    // out.texts is a member, not a local variable of its own, so without the move it would be
    // copied.
    return std::move(out.texts);
}

std::vector<PageText> SourceTexts(const std::filesystem::path& dir) {
    // The directory iterator gives no fixed order; the set sorts the paths, so the list comes out
    // the same on each run.
    std::set<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".cpp" || ext == ".h")
            files.insert(entry.path());
    }
    std::vector<PageText> texts;
    for (const std::filesystem::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string code((std::istreambuf_iterator<char>(in)), {});
        // previous and next look past spaces and line breaks, so a "+" on the neighbouring line
        // still counts as a join.
        const auto previous = [&code](std::size_t at) {
            while (at > 0 && std::isspace(static_cast<unsigned char>(code[at - 1])))
                --at;
            return at > 0 ? code[at - 1] : '\0';
        };
        const auto next = [&code](std::size_t at) {
            while (at < code.size() && std::isspace(static_cast<unsigned char>(code[at])))
                ++at;
            return at < code.size() ? code[at] : '\0';
        };
        for (std::size_t i = 0; i < code.size(); ++i) {
            if (code.compare(i, 2, "//") == 0) {
                i = code.find('\n', i);
                // The break is needed: the loop's ++i would wrap npos to 0 and scan the file again
                // from its start.
                if (i == std::string::npos)
                    break;
            } else if (code.compare(i, 2, "/*") == 0) {
                i = code.find("*/", i + 2);
                if (i == std::string::npos)
                    break;
                // Moves onto the closing slash, which the loop then steps over; left in view, it
                // could open a new comment with the character after it.
                ++i;
            } else if (code[i] == '\'') {
                // Starts the search behind the character itself, so that a quote inside the
                // literal neither ends it nor opens a string: two places on for 'x', three for an
                // escape.
                i = code.find('\'', i + (code[i + 1] == '\\' ? 3 : 2));  // '"', '\''
                if (i == std::string::npos)
                    break;
            } else if (code[i] == '"') {
                const std::size_t start = i;
                std::string text;
                // Ends with i on the closing quote, which next(i + 1) below relies on. An escaped
                // quote is consumed as a pair and does not end the string.
                for (++i; i < code.size() && code[i] != '"'; ++i) {
                    if (code[i] == '\\' && i + 1 < code.size()) {
                        ++i;
                        text += code[i] == 'n' ? '\n' : code[i] == 'r' ? '\r' : code[i];
                    } else {
                        text += code[i];
                    }
                }
                if (previous(start) != '+' && next(i + 1) != '+' && NeedsTranslation(text))
                    texts.push_back({kPages, text, 0, file.filename().string()});
            }
        }
    }
    return texts;
}
