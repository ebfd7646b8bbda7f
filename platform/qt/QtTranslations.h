#pragma once
// installSpanishQtTexts: Qt's own texts (the file dialogs, the standard
// buttons, the print dialogs) in Spanish, as every window of the suite speaks
// Spanish. Loads Qt's "qtbase" translation for Spanish (Spain) from Qt's
// translations folder into `translator` and installs it in the application.
// False, with nothing installed, when the translation is not there (Qt's
// English texts stay). The translator must outlive its use; the caller owns
// it. GUI thread, after the QApplication exists.
class QTranslator;

namespace bv {

bool installSpanishQtTexts(QTranslator& translator);

}  // namespace bv
