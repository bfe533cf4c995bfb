#pragma once

// The "通用模块" category: analog-input modules with four, eight and two channels (215, 214,
// 229), the four-channel RS-485-to-analog output slave (216), the range calculator (228) and
// the vibrating-wire sensor (251). The master module (244) and the battery monitor (261) are
// families of their own.

class PageCatalog;

void AddSignalModulePages(PageCatalog& catalog);
