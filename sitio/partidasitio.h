#pragma once

class QApplication;

// radozodiri-site's start: the translation of the user's locale, the window on the UDP link, and
// the plan given as the program's argument. In the library, so that tests start it as the
// program does.
int IniciaSitio(QApplication &aplicacao);
