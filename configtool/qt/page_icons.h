#pragma once

#include <QPixmap>

// The icons device pages show in picture controls, by icon number: the eight wind arrows
// (160 north, 166 north-east, 164 east, 165 south-east, 159 south, 162 south-west, 161 west,
// 163 north-west). A number without a drawing gives a null pixmap.
QPixmap PageIcon(int number);
