#pragma once

// A device page's words shown outside the page (the trend's legend and cursor, the header of
// its CSV record, the rows of a setup file), read as the page reads them: under the page's own
// translation context ("Page131"), then the one the pages share ("Pages").

#include <QString>
#include <string>

#include "app/page_trend.h"

QString PageWord(int resource, const std::string& word);
// "温度(℃)" with the label in the installed language and the unit as it is.
QString SeriesHeading(int resource, const TrendSeries& series);
// A text a dialog about a page shows (a setup's "“温度上限”：设备无响应"): under `context`,
// with the page's words in it read as the page reads them.
QString TextAboutPage(const char* context, int resource, const std::string& text);
