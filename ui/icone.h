#pragma once

#include <QIcon>

// The program's icon: a grey hammer crossed with a wrench, at 16, 32, 48 and 128 pixels.
QIcon IconeAplicacao();
