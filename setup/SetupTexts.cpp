// SPDX-License-Identifier: GPL-3.0-or-later
#include "setup/SetupTexts.h"

#include "setup/SetupLanguage.h"

namespace bv::setup {

namespace {

// Builds the Danish table for setupTexts; any field not assigned here keeps the default from
// SetupTexts' own initializers.
SetupTexts danish() {
    SetupTexts t;
    t.applicationTitle = "Installation";
    t.banner = "TORNQUIL";
    t.welcomeCaption = "Installation af Tornquil Programmer";
    t.destinationCaption = "Udpeg plads på harddisk";
    t.chooseDirCaption = "Vælg bibliotek";
    t.setupTypeCaption = "Type af installation";
    t.customCaption = "Vælg programmer";
    t.folderCaption = "Vælg Program Mappe";
    t.summaryCaption = "Færdiggør Installation";
    t.copyingCaption = "Installations-processen er i gang";
    t.finishCaption = "Installationen er fuldendt";
    t.btnNext = "&Fortsæt >";
    // btnNextDestination is a field of its own for the destination page's button; it equals
    // btnNext in the Danish, Spanish and English tables, and only the German table gives it a
    // different label.
    t.btnNextDestination = "&Fortsæt >";
    t.btnCancel = "&Afbryd";
    t.btnBack = "< &Tilbage";
    t.btnFinish = "&Afslut";
    // Names the buttons by their labels without '&' and ' >': "Afbryd" is btnCancel and "Fortsæt"
    // is btnNext, so renaming a button means editing this text too. The empty entries stand
    // between the paragraphs, five entries in all, as in every table.
    t.welcomeMemo = {"Velkommen til Tornquil programmerne. Dette program hjælper dig med at installere programmerne på "
                     "din computer.",
                     "", "Før du begynder installationen, bør du lukke alle andre programmer, der kører.", "",
                     "Klik på \"Afbryd\" for at forlade installationen uden at installere programmerne. Klik på "
                     "\"Fortsæt\" for at fortsætte."};
    // Refers to destinationBrowse by its text "Gennemse..." and to btnNextDestination as
    // "Fortsæt"; both labels must stay in step with these sentences.
    t.destinationMemo = {"Installationsprogrammet lægger Tornquil programmerne i biblioteket herunder.", "",
                         "Klik på \"Fortsæt\" for at installere i dette bibliotek.", "",
                         "Klik på \"Gennemse...\" og vælg et andet bibliotek for at installere et andet sted."};
    // A copy of the caption taken at this point, so it must stay after the destinationCaption
    // assignment; a later change to the caption would not reach it.
    t.destinationGroup = t.destinationCaption;
    t.destinationBrowse = "Gennemse...";
    t.chooseOk = "&OK";
    t.chooseCancel = "&Annuller";
    t.chooseMemo = "Du skal nu angive hvor på din harddisk, du ønsker at Tornquil programmerne skal installeres.";
    t.choosePathLabel = "Sti:";
    t.chooseFolderLabel = "Tornquil mappe:";
    t.chooseDirectoryLabel = "Bibliotek:";
    t.chooseDriveLabel = "Drev:";
    t.chooseSpaceLabel = "Plads til rådighed:";
    t.setupTypeGroup = "Vælg installation";
    t.typeTypical = "Typisk";
    t.typeCustom = "Selvvalgt";
    t.typeCompact = "Kompakt";
    t.setupTypeDestinationGroup = "Udpeg plads på harddisk";
    t.setupTypeBrowse = "B&rowse...";
    t.describeTypical = "Tornquil programmerne installeres med de mest almindelige valg. Anbefales til de fleste brugere.";
    t.describeCustom = "Du vælger selv, hvad der skal installeres. Anbefales kun til øvede brugere.";
    t.describeCompact = "Tornquil programmerne installeres, så de fylder mindst muligt på harddisken.";
    t.spaceRequired = "Plads nødvendig:";
    t.spaceAvailableTotal = "Plads på harddisk ialt:";
    t.customMemo = "Vælg de programmer du ønsker at installere:";
    t.cbQuenby = "Quenby";
    t.cbBrisvane = "Brisvane";
    t.cbPlavetta = "Plavetta";
    // One label serves all three compact boxes of CustomBoxes.
    t.compactBox = "Kompakt installation:";
    t.mainLanguageLabel = "Programmets hovedsprog:";
    t.helpLanguageLabel = "Sprog for hjælpefiler:";
    t.dictionaryLanguageLabel = "Primært sprog for ordbog:";
    // languageItems and languageCodes are read by index, entry i of one naming code i of the
    // other: here Dansk 6, Engelsk 9, Tysk 7, Spansk 10. The table's own language comes first, so
    // the two lists must be reordered together.
    t.languageItems = {"Dansk", "Engelsk", "Tysk", "Spansk"};
    t.languageCodes = {kDanish, kEnglish, kGerman, kSpanish};
    t.folderMemo = {"Installationsprogrammet lægger programikonerne i programmappen herunder.", "",
                    "Du kan skrive et nyt navn på mappen eller vælge en af de eksisterende mapper på listen. Klik på "
                    "\"Fortsæt\" for at fortsætte."};
    t.folderLabel = "Program Mappe:";
    t.existingFoldersLabel = "Eksisterende Program Mapper:";
    // If kept as the program group, fileStem in MenuEntries.cpp turns it into "brisvane-Tornquil"
    // for the .directory and .menu names, and the shortcuts go into programsDir + "Tornquil/".
    t.defaultGroupName = "Tornquil";
    // Three entries here, in German and in Spanish, but one in English, so summaryMemo has no
    // fixed length; the sentences name btnBack's "Tilbage" and btnNext's "Fortsæt".
    t.summaryMemo = {"Installationsprogrammet har nu de oplysninger, det skal bruge for at begynde at kopiere filerne "
                     "til din computer.",
                     "Vil du se eller ændre dine valg, skal du klikke på \"Tilbage\".",
                     "Er du tilfreds med dine valg, skal du klikke på \"Fortsæt\" for at begynde kopieringen."};
    t.summaryLabel = "Valgte indstillinger:";
    t.summaryTypeHeading = "Installations type:";
    t.summaryDirHeading = "Installeres i biblioteket:";
    t.summaryGroupHeading = "Programikoner lægges i folderen:";
    t.copyingMemo = "Vent venligst mens Tornquil programmet er ved at blive installeret på din computer (det kan tage op "
                    "til 15-20 minutter).";
    // Seven entries in each table, with three empty ones before the closing sentence, which names
    // btnFinish's "Afslut" by its label.
    t.finishMemo = {"Installationen af Tornquil programmerne er fuldendt.", "",
                    "Du kan starte programmerne med de nye ikoner i programmenuen.", "", "", "",
                    "Klik på Afslut for at afslutte installationen."};
    // exitResume and exitExit are the two labels that exitMemo below names, "Fortsæt" and
    // "Afslut".
    t.exitCaption = "Afbryd installationen";
    t.exitResume = "&Fortsæt";
    t.exitExit = "&Afslut";
    // Five entries, as in every table, naming the two exit labels without their '&'.
    t.exitMemo = {"Installationen er ikke fuldført. Hvis du afslutter nu, bliver Tornquil programmerne ikke installeret.",
                  "", "Du kan køre installationsprogrammet igen senere for at fuldføre installationen.", "",
                  "Klik på \"Fortsæt\" for at fortsætte installationen. Klik på \"Afslut\" for at stoppe."};
    // Both message captions keep their trailing space and are used as given.
    t.noSpaceCaption = "Tornquil ";
    // The only noSpaceText that holds "\n\n", which splits it into two paragraphs; the other
    // tables give one.
    t.noSpaceText = "Der er ikke nok plads på det angivne drev, til at installere de valgte programmer.\n\nVælg derfor "
                    "kompakt installation, eller angiv et drev med mere fri plads.";
    t.noProgramCaption = "Tornquil ";
    t.noProgramText = "Du skal vælge mindst et program, som du vil installere inden du kan gå videre.";
    t.copyFailureCaption = "Advarsel";
    // overwritePrefix ends with a space and dictionaryPhrase begins with one, so these can be
    // joined without adding spaces; wordFileName begins without a space.
    t.overwritePrefix = "Vil du overskrive de ændringer du har lavet til ordforrådet ";
    t.wordFileName = "for tegneprogrammet";
    t.dictionaryPhrase = " for byggeprogrammet";
    // DiskSpace.h names this the word that formatFree shows in place of a figure above 1000 Mb.
    t.enoughWord = "Rigeligt";
    t.uninstallDisplayName = "Tornquil programmer";
    return t;
}

// German table, column 1 of setupTexts.
SetupTexts german() {
    SetupTexts t;
    t.applicationTitle = "SETUP";
    t.banner = "KREUZWORTRÄTSEL";
    // The only table that sets bannerPointSize; the other three keep the field's default.
    t.bannerPointSize = 26;
    t.welcomeCaption = "SETUP";
    t.destinationCaption = "Platz auf der Festplatte angeben";
    t.chooseDirCaption = "Bibliothek wählen";
    t.setupTypeCaption = "SETUP Type";
    t.customCaption = "SETUP wählen";
    t.folderCaption = "SETUP Name der Programmgruppe";
    t.summaryCaption = "SETUP fertig zur Installation";
    t.copyingCaption = "SETUP ist gestartet";
    t.finishCaption = "SETUP ist fertig";
    t.btnNext = "&Weiter >";
    // destinationMemo below tells the user to click "Nächste", this label, while the welcome and
    // summary memos name btnNext's "Weiter"; keep each memo in step with its button.
    t.btnNextDestination = "&Nächste >";
    t.btnCancel = "&Abbrechen";
    t.btnBack = "< &Zurück";
    t.btnFinish = "&Beenden";
    // Names "Abbrechen" (btnCancel) and "Weiter" (btnNext) by their labels.
    t.welcomeMemo = {"Willkommen. Dieses Programm hilft Ihnen, die Kreuzworträtselprogramme auf Ihrem Computer zu "
                     "installieren.",
                     "", "Bevor Sie fortfahren, beenden Sie bitte alle anderen laufenden Programme.", "",
                     "Klicken Sie auf \"Abbrechen\", um SETUP zu verlassen, ohne die Programme zu installieren. Klicken "
                     "Sie auf \"Weiter\", um fortzufahren."};
    t.destinationMemo = {"SETUP installiert die Kreuzworträtselprogramme in das unten angegebene Verzeichnis.", "",
                         "Um in dieses Verzeichnis zu installieren, klicken Sie auf \"Nächste\".", "",
                         "Um in ein anderes Verzeichnis zu installieren, klicken Sie auf \"Durchsuchen\" und wählen Sie "
                         "ein anderes Verzeichnis."};
    // Copied from destinationCaption as in the Danish table, so it must stay after that
    // assignment.
    t.destinationGroup = t.destinationCaption;
    t.destinationBrowse = "B&rowse...";
    t.chooseOk = "&OK";
    t.chooseCancel = "&Abbrechen";
    t.chooseMemo = "Geben Sie an, wo auf der Festplatte KREUZWORTRÄTSEL installiert werden soll.";
    t.choosePathLabel = "Pfad:";
    t.chooseFolderLabel = "Rätsel ordner:";
    t.chooseDirectoryLabel = "Bibliothek:";
    t.chooseDriveLabel = "Laufwerk:";
    t.chooseSpaceLabel = "Vorhandener Speicherplatz:";
    t.setupTypeGroup = "Wählen Sie die Installation";
    t.typeTypical = "Typisch";
    t.typeCustom = "Manuell";
    t.typeCompact = "Kompakt";
    t.setupTypeDestinationGroup = "Zielverzeichnis";
    t.setupTypeBrowse = "&Durchsuchen...";
    t.describeTypical = "Die Kreuzworträtselprogramme werden mit den üblichen Optionen installiert. Für die meisten "
                        "Benutzer empfohlen.";
    t.describeCustom = "Sie wählen die Optionen selbst aus. Nur für erfahrene Benutzer empfohlen.";
    t.describeCompact = "Die Kreuzworträtselprogramme werden mit dem geringsten Platzbedarf auf der Festplatte "
                        "installiert.";
    t.spaceRequired = "Benötigter Speicherplatz:";
    t.spaceAvailableTotal = "Vorhandener Speicherplatz:";
    t.customMemo = "Wählen Sie die Programme, die Sie installieren möchten:";
    t.cbQuenby = "Quenby";
    t.cbBrisvane = "Brisvane";
    t.cbPlavetta = "Plavetta";
    t.compactBox = "Kompakt:";
    t.mainLanguageLabel = "Sprache des Programms:";
    t.helpLanguageLabel = "Sprache der Hilfsdateien:";
    t.dictionaryLanguageLabel = "Sprache der Wörterbücher:";
    // Deutsch 7, Englisch 9, Spanisch 10, Dänisch 6, index for index; German comes first as this
    // table's own language.
    t.languageItems = {"Deutsch", "Englisch", "Spanisch", "Dänisch"};
    t.languageCodes = {kGerman, kEnglish, kSpanish, kDanish};
    t.folderMemo = {"SETUP fügt die Programmsymbole der unten angegebenen Programmgruppe hinzu.", "",
                    "Sie können einen neuen Namen eingeben oder einen Ordner aus der Liste der vorhandenen Ordner "
                    "wählen. Klicken Sie auf \"Weiter\", um fortzufahren."};
    t.folderLabel = "Programmgruppe:";
    t.existingFoldersLabel = "Vorhandene Ordner:";
    // fileStem keeps non-ASCII bytes unchanged and replaces only '/', '\' and spaces, so this name
    // gives the stem "brisvane-Rätsel".
    t.defaultGroupName = "Rätsel";
    // Three entries, naming btnBack's "Zurück" and btnNext's "Weiter".
    t.summaryMemo = {"SETUP hat genügend Informationen, um mit dem Kopieren der Dateien auf Ihren Computer zu "
                     "beginnen.",
                     "Wenn Sie Ihre Einstellungen ansehen oder ändern möchten, klicken Sie auf \"Zurück\".",
                     "Wenn Sie mit den Einstellungen zufrieden sind, klicken Sie auf \"Weiter\", um mit dem Kopieren "
                     "zu beginnen."};
    t.summaryLabel = "Gewählten Einstellungen:";
    t.summaryTypeHeading = "Der Typ vom Installieren:";
    t.summaryDirHeading = "Zielverzeichnis:";
    t.summaryGroupHeading = "Zielordner:";
    t.copyingMemo = "KREUZWORTRÄTSEL  wird gerade auf Ihrem Computer installiert. Bitte haben Sie einen Moment Geduld.";
    t.finishMemo = {"Die Kreuzworträtselprogramme sind jetzt auf Ihrem Computer installiert.", "",
                    "Sie können die Programme mit den neuen Symbolen im Startmenü im Ordner \"Tornquil\" starten.", "",
                    "", "", "Klicken Sie auf \"Beenden\", um SETUP abzuschließen."};
    t.exitCaption = "SETUP abbrechen";
    // exitExit shares "&Abbrechen" with btnCancel, and exitMemo below names both "Fortsetzen" and
    // "Abbrechen" by these labels.
    t.exitResume = "&Fortsetzen >";
    t.exitExit = "&Abbrechen";
    t.exitMemo = {"SETUP ist nicht abgeschlossen. Wenn Sie SETUP jetzt verlassen, werden die Kreuzworträtselprogramme "
                  "nicht installiert.",
                  "", "Sie können SETUP später erneut starten, um die Installation abzuschließen.", "",
                  "Klicken Sie auf \"Fortsetzen\", um die Installation fortzusetzen. Klicken Sie auf \"Abbrechen\", "
                  "um SETUP zu beenden."};
    t.noSpaceCaption = "KREUZWORTRÄTSEL";
    t.noSpaceText = "Es gibt nicht genügend Speicherplatz auf Ihrer Festplatte. Wählen Sie deshalb die kompakte "
                    "Installation oder richten Sie auf Ihrer Festplatte mehr Speicherkapazität ein.";
    t.noProgramCaption = "KREUZWORTRÄTSEL ";
    t.noProgramText = "Sie müssen mindestens ein Programm oder mehr auswählen, um die Installation fortzuführen.";
    t.copyFailureCaption = "Warnung";
    // Both wordFileName and dictionaryPhrase end with "überschreiben", the verb that closes the
    // German question after the prefix; in the other tables the verb sits in overwritePrefix.
    t.overwritePrefix = "Möchten Sie die Änderungen für das Wörterbuch ";
    t.wordFileName = "Plavetta überschreiben";
    t.dictionaryPhrase = " für den Generator überschreiben";
    t.enoughWord = "Genug";
    t.uninstallDisplayName = "Kreuzworträtselprogrammen";
    return t;
}

// Spanish table, column 2 of setupTexts; btnNext and btnNextDestination share "&Próximo >".
SetupTexts spanish() {
    SetupTexts t;
    t.applicationTitle = "Instalación";
    t.banner = "CRUCIGRAMAS";
    t.welcomeCaption = "Instalación del programa de crucigramas";
    t.destinationCaption = "Elegir el sitio de destinación";
    t.chooseDirCaption = "Elija un directorio";
    t.setupTypeCaption = "Tipo de instalación";
    t.customCaption = "Seleccione los programas";
    t.folderCaption = "Seleccione el nombre del grupo de programas";
    t.summaryCaption = "Comienza copias de archivos";
    t.copyingCaption = "El programa de instalación está copiando archivos";
    t.finishCaption = "Instalación terminada";
    t.btnNext = "&Próximo >";
    t.btnNextDestination = "&Próximo >";
    t.btnCancel = "&Cancelar";
    t.btnBack = "< &Atrás";
    t.btnFinish = "&Terminar";
    // Names "Cancelar" (btnCancel) and "Próximo" (btnNext) by their labels.
    t.welcomeMemo = {"Bien venido a las programas de Crucigrama. Con la ayuda de este programa tendrá Usted la "
                     "oportunidad de instalar los programas en su ordenador.",
                     "",
                     "Antes de comenzar a instalar el programa deberá apagar los otros programas que se encuentren en "
                     "funcionamiento.",
                     "",
                     "Con ayuda del botón \"Cancelar\" podrá salir sin la necesidad de instalar los programas. Pulsando "
                     "el botón \"Próximo\" puede Ud.  continuar el proceso."};
    // Names "Próximo" (btnNextDestination) and "Explorar", the text of destinationBrowse without
    // its dots.
    t.destinationMemo = {"El programa de instalación de el programa de Crucigramas pondrá los archivos en este directorio.",
                         "", "Para instalar el programa en este directorio, pulse el botón \"Próximo\".", "",
                         "Para instalar en otros directorios, pulse \"Explorar\" y elija otro directorio."};
    // The only table that gives destinationGroup its own text instead of a copy of
    // destinationCaption.
    t.destinationGroup = "Sitio de destinación.";
    t.destinationBrowse = "Explorar...";
    t.chooseOk = "&OK";
    t.chooseCancel = "&Cancelar";
    t.chooseMemo = "Por favor elija Ud. el directorio a donde los programas de Crucigramas deberán ser instalados.";
    t.choosePathLabel = "Destino:";
    t.chooseFolderLabel = "El nombre del Grupo:";
    t.chooseDirectoryLabel = "Directorio:";
    t.chooseDriveLabel = "Disc drive:";
    t.chooseSpaceLabel = "Espacio disponible:";
    t.setupTypeGroup = "Elija el tipo de instalación que Ud. prefiere:";
    t.typeTypical = "Clásico";
    t.typeCustom = "Sofisticado";
    t.typeCompact = "Compacto";
    t.setupTypeDestinationGroup = "Directorio de destino";
    t.setupTypeBrowse = "&Explorar...";
    t.describeTypical = "el programa de Crucigramas será instalado por la vía mas común. Recomendada para los demás "
                        "usuarios.";
    t.describeCustom = "Deberá seleccionar la opción para instalar. Recomendada solamente para usuarios avanzados.";
    t.describeCompact = "el programa de Crucigramas será instalado para usar el mínimo espacio posible en el disco duro.";
    t.spaceRequired = "Espacio necesario:";
    t.spaceAvailableTotal = "Espacio disponible:";
    t.customMemo = "Elija qué programas desea Ud. instalar:";
    t.cbQuenby = "Quenby";
    t.cbBrisvane = "Brisvane";
    t.cbPlavetta = "Plavetta";
    t.compactBox = "Instalación compacta:";
    t.mainLanguageLabel = "Lengua del programa:";
    t.helpLanguageLabel = "Lengua de ayuda (on-line):";
    t.dictionaryLanguageLabel = "Lengua del diccionario:";
    // Castellano 10, Inglés 9, Alemán 7, Danés 6, index for index with languageCodes.
    t.languageItems = {"Castellano", "Inglés", "Alemán", "Danés"};
    t.languageCodes = {kSpanish, kEnglish, kGerman, kDanish};
    // One entry, where the other tables split folderMemo into three with an empty one between.
    t.folderMemo = {"El programa de instalación añade un icono para los grupos de programas que se encuentran más "
                    "abajo. Si Ud. quiere otros nombres, escríbalo en el caja o elíjalo en el grupo de la lista "
                    "existente."};
    t.folderLabel = "El nombre del grupo:";
    t.existingFoldersLabel = "Otros grupos:";
    t.defaultGroupName = "Crucigrama";
    // Three entries, naming btnBack's "Atrás" and btnNext's "Próximo".
    t.summaryMemo = {"El programa de instalación  ha recibido la suficiente información para poder comenzar la copia "
                     "de archivos en su ordenador.",
                     "Desea Ud. ver o cambiar una colocación, deberá oprimir \"Atrás\".",
                     "De quedar Ud. satisfecho con la colocación deberá pulsar \"Próximo\" para empezar la copia de "
                     "archivos."};
    t.summaryLabel = "Colocación actual:";
    t.summaryTypeHeading = "Tipo del instalaciòn:";
    t.summaryDirHeading = "Destino:";
    t.summaryGroupHeading = "El nombre del grupo:";
    t.copyingMemo = "Por Favor, espere a que el programa de Crucigramas sea  instalado en su ordenador (es posible que "
                    "el proceso de instalación dure de 15 a 20 minutos).";
    // Seven entries, the last naming btnFinish's "Terminar".
    t.finishMemo = {"El proceso de instalación ha sido completado.", "",
                    "Si desea comenzar a usar los programas de Crucigramas, deberá oprimir en el botón de empezar, "
                    "donde aparecerán los nuevos iconos instalados.",
                    "", "", "", "Oprima Terminar para acabar la instalación."};
    t.exitCaption = "Salida de la instalación";
    t.exitResume = "&Reanudar";
    t.exitExit = "&Salir";
    // Names exitResume's "Reanudar" and exitExit's "Salir" without their '&'.
    t.exitMemo = {"La instalación no ha sido completada. Los programas del crucigramas no serán instalados si Ud. sale "
                  "de este ahora.",
                  "", "Ud. tiene la posibilidad se salir y de empezar de nuevo el proceso de instalación.", "",
                  "Para continuar la instalación pulse ahora \"Reanudar\". Pulse  \"Salir\" si desea parar el proceso."};
    t.noSpaceCaption = "Crucigramas";
    t.noSpaceText = "No existe el espacio suficiente en el disco duro para los programas. Utilice la instalación "
                    "compacto, o seleccione otro disco duro con mayor espacio.";
    t.noProgramCaption = "Crucigramas ";
    t.noProgramText = "Ud. deberá elegir uno o varios programas para la instalación antes de continuar.";
    t.copyFailureCaption = "Alerta";
    // Ends with a space for the phrase that follows, as in the other tables.
    t.overwritePrefix = "Desea sustituir los cambios que Ud. ha debo en el diccionario ";
    t.wordFileName = "para el Plavetta";
    t.dictionaryPhrase = " para el Brisvane";
    t.enoughWord = "Suficiente";
    t.uninstallDisplayName = "Programas de Crucigramas";
    return t;
}

// English table and, through languageColumn, the table for every code other than 6, 7 and 10:
// kEnglish 9, kSwedish 29 and any unknown code all land in column 3.
SetupTexts english() {
    SetupTexts t;
    t.applicationTitle = "Setup";
    t.banner = "CROSSWORD";
    t.welcomeCaption = "Installation of Crossword programs";
    t.destinationCaption = "Choose destination location";
    t.chooseDirCaption = "Choose directory";
    t.setupTypeCaption = "Setup Type";
    t.customCaption = "Select programs";
    t.folderCaption = "Select Program Folder";
    t.summaryCaption = "Start Copying Files";
    t.copyingCaption = "The Setup program is copying files";
    t.finishCaption = "Setup complete";
    t.btnNext = "&Next >";
    t.btnNextDestination = "&Next >";
    t.btnCancel = "&Cancel";
    t.btnBack = "< &Back";
    t.btnFinish = "&Finish";
    // Names the Cancel and Next buttons; the button texts carry '&' and ' >', which the memo
    // leaves out.
    t.welcomeMemo = {"Welcome. This program will help you to install the crossword-programs on your computer.", "",
                     "Before you continue please exit all other Windows programs.", "",
                     "Click Cancel to quit this setup program. Click Next to continue the installation."};
    // Names "Next" (btnNextDestination) and "Browse", which is destinationBrowse without its '&'
    // and dots.
    t.destinationMemo = {"This Setup program will install the crossword program in the directory below.", "",
                         "To install in this directory, click Next.", "",
                         "To install the program in a different directory, click Browse and select another directory."};
    t.destinationGroup = t.destinationCaption;
    t.destinationBrowse = "B&rowse...";
    t.chooseOk = "&OK";
    t.chooseCancel = "&Cancel";
    t.chooseMemo = "Please choose the directory where you want the crossword programs to be installed.";
    t.choosePathLabel = "Path:";
    t.chooseFolderLabel = "Crossword folder:";
    t.chooseDirectoryLabel = "Directory:";
    t.chooseDriveLabel = "Drive:";
    t.chooseSpaceLabel = "Space available:";
    t.setupTypeGroup = "Select the type of Setup you prefer:";
    t.typeTypical = "Typical";
    t.typeCustom = "Custom";
    t.typeCompact = "Compact";
    t.setupTypeDestinationGroup = "Destination directory";
    t.setupTypeBrowse = "B&rowse...";
    t.describeTypical = "The crossword program will be installed with the most common options. Recomended for most users.";
    t.describeCustom = "You may choose the options you want to install. Recomended for advanced users only.";
    t.describeCompact = "The crossword program will be installed with minimum use of harddisk space.";
    t.spaceRequired = "Space required:";
    t.spaceAvailableTotal = "Space available:";
    t.customMemo = "Choose the programs you want to install:";
    // Two of the three English box texts put "The" before the program name; the other tables use
    // the bare names.
    t.cbQuenby = "The Quenby";
    t.cbBrisvane = "The Brisvane";
    t.cbPlavetta = "Plavetta";
    t.compactBox = "Compact installation:";
    t.mainLanguageLabel = "Main language:";
    t.helpLanguageLabel = "Language for online help:";
    t.dictionaryLanguageLabel = "Primary language for dictionary:";
    // English 9, German 7, Spanish 10, Danish 6, index for index with languageCodes; English comes
    // first as this table's own language.
    t.languageItems = {"English", "German", "Spanish", "Danish"};
    t.languageCodes = {kEnglish, kGerman, kSpanish, kDanish};
    t.folderMemo = {"Setup will add program icons to the Program Folder listed below.", "",
                    "You may type a new folder name, or select one from the existing Folders list. Click Next to "
                    "continue."};
    t.folderLabel = "Program Folder:";
    t.existingFoldersLabel = "Existing Folders:";
    // Used as the group name, this gives "brisvane-Crossword.directory" in desktopDirectoriesDir,
    // "brisvane-Crossword.menu" in mergedMenusDir and the folder programsDir + "Crossword/".
    t.defaultGroupName = "Crossword";
    // A single entry holding the three sentences that the other tables keep apart; it names "Back"
    // and "Next".
    t.summaryMemo = {"Setup has enough information to start copying CROSSWORD-files to your computer. If you want to "
                     "review or change any settings, click Back. If you are satisfied with the settings, click Next to "
                     "begin copying files."};
    t.summaryLabel = "Current Settings:";
    t.summaryTypeHeading = "Setup Type:";
    t.summaryDirHeading = "Target Directory:";
    t.summaryGroupHeading = "Target Folder:";
    t.copyingMemo = "Please wait while the crossword programs is installed to your computer (it can take up to 15-20 "
                    "minutes).";
    // Seven entries, like the other tables, the last naming btnFinish's "Finish".
    t.finishMemo = {"The crossword program is now installed to your computer.", "",
                    "You may launch the applications by selecting the new icons installed. Do this through the Start "
                    "Menu.",
                    "", "", "", "Click Finish to complete Setup."};
    t.exitCaption = "Exit Setup";
    t.exitResume = "&Resume";
    t.exitExit = "E&xit Setup";
    // Names "Resume" and "Exit Setup", the texts of exitResume and exitExit without '&'.
    t.exitMemo = {"Setup is not complete. If you quit this Setup program now, the crossword programs will not be "
                  "installed.",
                  "", "You may run the Setup program at a later time to complete the installation.", "",
                  "To continue installing the program, click Resume. To quit the setup program, click Exit Setup."};
    t.noSpaceCaption = "CROSSWORD";
    // One paragraph with no line breaks, unlike the Danish text.
    t.noSpaceText = "There is not enough space on the selected drive to install the programs. Use compact installation "
                    "instead, or select another drive with more space.";
    t.noProgramCaption = "Crossword ";
    t.noProgramText = "You have to choose to install one or more programs, before you can continue.";
    t.copyFailureCaption = "Warning";
    t.overwritePrefix = "Do you want to overwrite the changes, that you have made to the dictionary ";
    t.wordFileName = "for Plavetta";
    t.dictionaryPhrase = " for Brisvane";
    t.enoughWord = "Enough";
    t.uninstallDisplayName = "Crossword programs";
    return t;
}

}  // namespace

// Answers one of four tables chosen by languageColumn; the reference points into static storage
// and stays valid for the rest of the program.
const SetupTexts& setupTexts(int languageCode) {
    // Built on the first call only; C++ runs the initialization of a function-local static once,
    // even when threads make that first call concurrently. The order must match languageColumn: 0
    // Danish, 1 German, 2 Spanish, 3 English.
    static const SetupTexts tables[4] = {danish(), german(), spanish(), english()};
    // Code 7 gives column 1, the German table; 29 gives column 3, the English one.
    return tables[languageColumn(languageCode)];
}

// Builds the copy-failure message; source and target are inserted as given, without quotes around
// them.
std::string copyFailureText(int languageCode, const std::string& source, const std::string& target) {
    switch (languageColumn(languageCode)) {
        case 0:
            // The Danish, Spanish and English messages insert source before target.
            return "Installationen må desværre afbrydes, da det ikke er muligt at kopiere fra " + source + " til " +
                   target + ".";
        // The German message has no place for the paths, so source and target go unused in column
        // 1.
        case 1: return "Die Installation muß leider abgebrochen werden, da ein Kopierfehler aufgetreten ist.";
        case 2:
            return "El programa de instalación ha sido interrumpido. Es imposible copiar de " + source + " para " +
                   target + ".";
        // Column 3 covers English and every code the other cases do not take.
        default:
            return "Setup has to stop. Unfortunately it is not possible to copy from " + source + " to " + target + ".";
    }
}

}  // namespace bv::setup
