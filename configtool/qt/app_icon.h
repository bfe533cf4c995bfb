#pragma once

#include <QIcon>

// The program's icon (resource 128), drawn rather than shipped: a serial plug on a blue tile.
QIcon AppIcon();
