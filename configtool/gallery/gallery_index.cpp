/*
 * Writes the gallery's records as two tab-separated tables and one HTML page. IndexTsv, ValuesTsv
 * and IndexHtml each build a whole text in memory from the same records, and WriteIndex saves the
 * three in turn. Texts taken from the records pass through TsvField or Html on the way, which
 * keeps them from breaking columns or markup. Both tables begin their lines with the page's
 * resource number, by which their lines can be matched.
 */
#include "gallery_index.h"

#include <fstream>

namespace {

// A field of a tab-separated line: tabs and line breaks would break the columns.
std::string TsvField(std::string text) {
    // Each such character becomes one blank, so a text keeps its length and a message of two lines
    // stays in one column.
    for (char& c : text) {
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

// Serves element text and attribute values alike. Single quotes pass unchanged, so attributes
// built with it must stay in double quotes. The bytes of multi-byte UTF-8 characters reach the
// default case and are copied as they are.
std::string Html(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The word is a table column, a caption text and also the figure's CSS class, so the
// figure.placeholder rule in IndexHtml depends on it.
const char* StatusText(const GalleryEntry& entry) {
    return entry.built ? "built" : "placeholder";
}

void AppendFigure(std::string& html, const GalleryRecord& r) {
    const GalleryEntry& e = r.entry;
    html += "<figure class=\"" + std::string(StatusText(e)) + "\" id=\"page-" +
            std::to_string(e.resource) + "\">\n<figcaption><b>" + Html(e.Title()) + "</b> · " +
            Html(e.PathText()) + " · " + std::to_string(e.resource) + " · " + StatusText(e);
    // An empty device name means the page was drawn without a simulated device behind it.
    html += r.device.empty() ? " · without device"
                             : " · read from simulated device <code>" + Html(r.device) + "</code>";
    html += "</figcaption>\n";
    for (const std::string& message : r.messages)
        html += "<p class=\"message\">message: " + Html(message) + "</p>\n";
    if (!r.error.empty())
        html += "<p class=\"error\">" + Html(r.error) + "</p>\n";
    for (const std::string& text : r.cutTexts)
        html += "<p class=\"error\">cut: " + Html(text) + "</p>\n";
    for (const std::string& text : r.untranslated)
        html += "<p class=\"error\">untranslated: " + Html(text) + "</p>\n";
    // The image name stays empty when the picture could not be saved; the figure then shows its
    // texts alone.
    if (!r.image.empty())
        html += "<img src=\"" + Html(r.image) + "\" alt=\"" + Html(e.PathText()) + "\">\n";
    html += "</figure>\n";
}

serial::Status WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a write that fails only then still shows in the test below,
    // as does a failed open.
    out.close();
    if (!out)
        return serial::Status::Fail("cannot write " + file.string());
    return serial::Status::Ok();
}

}  // namespace

std::string IndexTsv(const std::vector<GalleryRecord>& records) {
    std::string tsv;
    for (const GalleryRecord& r : records) {
        const GalleryEntry& e = r.entry;
        // Five columns without a heading line: number, path, title, status and image name, the
        // last empty when there is no picture.
        tsv += std::to_string(e.resource) + '\t' + TsvField(e.PathText()) + '\t' +
               TsvField(e.Title()) + '\t' + StatusText(e) + '\t' + TsvField(r.image) + '\n';
    }
    return tsv;
}

std::string ValuesTsv(const std::vector<GalleryRecord>& records) {
    std::string tsv;
    for (const GalleryRecord& r : records) {
        // One line per field; a page without fields adds none.
        for (const FieldValue& v : r.values)
            tsv += std::to_string(r.entry.resource) + '\t' + std::to_string(v.control) + '\t' +
                   TsvField(v.label) + '\t' + TsvField(v.text) + '\n';
    }
    return tsv;
}

std::string IndexHtml(const std::vector<GalleryRecord>& records) {
    std::size_t built = 0;
    std::size_t withDevice = 0;
    for (const GalleryRecord& r : records) {
        built += r.entry.built ? 1 : 0;
        withDevice += r.device.empty() ? 0 : 1;
    }
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"zh\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<title>ravelto page gallery</title>\n<style>\n"
        "body { font-family: sans-serif; margin: 1em 2em; }\n"
        "nav a { margin-right: 1em; }\n"
        "figure { display: inline-block; vertical-align: top; margin: 0 1em 1.5em 0; "
        "padding: .5em; border: 1px solid #ccc; }\n"
        "figure.placeholder { border-style: dashed; background: #f6f6f6; }\n"
        "figcaption { margin-bottom: .4em; }\n"
        "img { display: block; max-width: 100%; }\n"
        ".message { color: #8a5a00; margin: .2em 0; }\n"
        ".error { color: #b00; margin: .2em 0; }\n"
        "</style>\n</head>\n<body>\n<h1>ravelto page gallery</h1>\n<p>" +
        std::to_string(records.size()) + " pages, " + std::to_string(built) + " built, " +
        std::to_string(withDevice) + " read from a simulated device.</p>\n";

    // The group titles for the navigation. Only neighbours are compared, so records have to come
    // with their main categories together: A, A, B gives two groups, but A, B, A gives three.
    // MainCategory takes the first title, so every entry needs a path that is not empty.
    std::vector<std::string> groups;
    for (const GalleryRecord& r : records) {
        if (groups.empty() || groups.back() != r.entry.MainCategory())
            groups.push_back(r.entry.MainCategory());
    }
    html += "<nav>";
    for (std::size_t i = 0; i < groups.size(); ++i)
        html += "<a href=\"#group-" + std::to_string(i) + "\">" + Html(groups[i]) + "</a>";
    html += "</nav>\n";

    std::size_t group = 0;
    // A section opens wherever the category differs from the record before, the same rule as for
    // `groups`. The numbers counted here therefore match the group-0, group-1 links above; a
    // change to one loop needs the same change in the other.
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (i == 0 || records[i].entry.MainCategory() != records[i - 1].entry.MainCategory()) {
            if (i != 0)
                html += "</section>\n";
            html += "<section id=\"group-" + std::to_string(group++) + "\">\n<h2>" +
                    Html(records[i].entry.MainCategory()) + "</h2>\n";
        }
        AppendFigure(html, records[i]);
    }
    // The loop closes a section only when the next one opens, so the last is closed here; without
    // records none was opened.
    if (!records.empty())
        html += "</section>\n";
    html += "</body>\n</html>\n";
    return html;
}

serial::Status WriteIndex(const std::filesystem::path& dir,
                          const std::vector<GalleryRecord>& records) {
    // The first failure ends the writing and is returned; files written before it stay in place.
    if (serial::Status s = WriteFile(dir / "index.tsv", IndexTsv(records)); !s)
        return s;
    if (serial::Status s = WriteFile(dir / "values.tsv", ValuesTsv(records)); !s)
        return s;
    return WriteFile(dir / "index.html", IndexHtml(records));
}
