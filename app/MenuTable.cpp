/*
 * Holds the two menu bars as flat, compile-time tables and answers lookups on them. In each table,
 * the Item and Separator entries that follow a Popup entry are listed as that popup's contents, up
 * to the next Popup. Ids are command ids from cmd, and hints are the status-bar texts. menuTable
 * picks a table by resource number, and hintFor searches both tables for an item's hint.
 */
#include "app/MenuTable.h"

#include <array>

namespace bv {

namespace {

// A popup heading always has id 0. Its hint defaults to empty, so headings such as "&Archivos" or
// "&Ayuda" in the simple menu carry no hint.
constexpr MenuEntry P(std::string_view text, std::string_view hint = {}) { return {MenuKind::Popup, 0, text, hint}; }
// An item's text may hold a tab followed by a shortcut label, as in " Salida\tAlt+F4"; the text
// and hint are kept exactly as written, spaces included.
constexpr MenuEntry I(int id, std::string_view text, std::string_view hint) {
    return {MenuKind::Item, id, text, hint};
}
// A separator has only its kind: id 0, with empty text and hint.
constexpr MenuEntry S{MenuKind::Separator, 0, {}, {}};

// Both tables use this one exit hint, so hintFor(cmd::kExit) gives the same text whichever table
// matches first.
constexpr std::string_view kExitHint = "Abandona el programa Brisvane";
// The score floor: a command of this program's own, at the end of a popup in
// both menus (the other items keep their places and keys).
constexpr std::string_view kMinScoreText = "&Puntuación mínima de las palabras...";
// Both tables use the same text and hint for kMinScore. MainFrame::minScoreItemText then puts the
// floor in force into this text, for example floor 60 gives "&Puntuación mínima de las palabras
// (60)...".
constexpr std::string_view kMinScoreHint =
    "Da la puntuación mínima (0 a 100) de las palabras que se colocan en los crucigramas";

// std::to_array deduces the length from the list, so entries can be added or removed without
// keeping a count. The simple menu has five popups, from "&Archivos" to "&Ayuda".
constexpr auto kSimple = std::to_array<MenuEntry>({
    P("&Archivos"),
    I(cmd::kGuide, "Guía", "Entra la Guia con 6 modelos"),
    S,
    I(cmd::kExit, "&Salida", kExitHint),
    P("&Ande"),
    I(cmd::kBuild5, "&Construye 5 y llame al Plavetta",
      "El Brisvane llama automaticamente al Plavetta y translada 5 crucigramas para terminar el trabajo"),
    I(cmd::kBuild500, "&Guarde 500 en ....",
      "Construye 500 crucigramas y los guarda en el directorio que Ud. determine? "),
    I(cmd::kBuildEach, "&Llame al Plavetta cada vez",
      "¿Debe el Brisvane parar después de cada crucigrama terminado para construir otra vez?"),
    I(cmd::kMinScore, kMinScoreText, kMinScoreHint),
    P("Posibilidad", "Guia para borrar y limpiar los crucigramas basicos en el disco duro"),
    I(cmd::kDeleteGuide, "&Guía para borrar",
      " Inspecciona el dicectorio donde estan los crucigramas basicos y borra parte de ellos si es necesario"),
    I(cmd::kCallDesigner, "Llame al programa Plavetta", "Traer el crucigrama actual al Plavetta"),
    P("&Sofisticado", "Entrada a la parte mas sofisticada y compleja del Brisvane "),
    I(cmd::kEditMode, "&Escriba y rectifique",
      " Da la posibilidad de escribir y corrigir en el crucigrama de la pantalla. Crucigramas con letra/palabras es "
      "mas dificil de construir"),
    I(cmd::kComplexMenu, "Va al menu más complejo",
      "Entra al menu sofisticado con todas los posibilidades y trampas que implica"),
    P("&Ayuda"),
    I(cmd::kHelpSimple, "&Contenido", "Va  al texto de ayuda"),
    S,
    I(cmd::kAboutSimple, "&Sobre el Brisvane", "Derecho de propiedad y numero de version del Brisvane"),
});

// The complex menu has seven popups, from "&Reglas del Juego  " to "&Ayuda". The trailing spaces
// in several popup texts are part of the text as shown.
constexpr auto kComplex = std::to_array<MenuEntry>({
    P("&Reglas del Juego  ", "Operaciones en todas las reglas del juego"),
    I(cmd::kOpen, "&Abrir...", "Abre una regla del juego para construir"),
    S,
    I(cmd::kSave, "&Guardar ", "Guarda una regla del juego"),
    I(cmd::kSaveAs, "Guardar &Como..", "Guarda la regla del juego activa bajo un nombre nuevo"),
    S,
    I(cmd::kExit, " Salida\tAlt+F4", kExitHint),
    P("Cruci&grama  "),
    I(cmd::kSize, "&Otro tamaño", "Cambia el tamano de este crucigrama"),
    I(cmd::kZoom, "&Zoom", "Da el porciento de Zoom"),
    I(cmd::kRotate, "&Gira 90 grado", "Cambia los verticales y horizontales en este crucigrama"),
    I(cmd::kClear, "&Limpiar", "Borra todas las palabras y letras de respuesta de este crucigrama"),
    I(cmd::kReadModel, "&Recoge como modelo", "Recoge un crucigrama como modelo"),
    I(cmd::kWriteModel, "&Guarda como modelo", "Guarda un crucigrama modelo"),
    I(cmd::kCandidates, "&Candidatos",
      "Muestra las palabras que caben en la palabra del cursor, las mejores primero, y coloca la elegida"),
    P("&Diccionario  ", "Entrada al diccionario"),
    I(cmd::kDictLoad, "&Recoja la lista nueva de palabras",
      "Recoge el diccionario del disco duro (Borra el diccionario actual)"),
    I(cmd::kDictAdd, "&Añada en la lista de palabras (+)",
      "Anade un archivo con palabras u otro diccionario al diccionario actual"),
    I(cmd::kDictSubtract, "Borrar en la lista de palabras (-)",
      "Borra las palabras en el diccionario que están en el archivo de texto o otros diccionario (substraer)"),
    I(cmd::kDictJoin, "Solo palabras similares en las listas de palabras (join)",
      "Guarda solo las palabras que están en el diccionario Y en el archivo de texto (interséccion/join)"),
    S,
    I(cmd::kDictSave, "&Guarde un lista de palabras ", "Recoge y guarda el diccionario en el disco duro"),
    I(cmd::kDictEdit, "&Modifique el contemido", "Borra, Anade, y revisa las palabras en el diccionario"),
    I(cmd::kDictInfo, "&Información", "Información sobre el diccionario"),
    I(cmd::kDictSearch, "Busca &una palabra", "Busca una palabra en el diccionario"),
    I(cmd::kLanguage, "&Cambie el idioma", "Cambia para otra lengua"),
    I(cmd::kAnagram, "&Anagrama",
      "Permite al ordenador encontrar anagramas para los nombres, las palabras o las oraciones."),
    P("&Orden  ", "Determina el orden en que las palabras deben encontrarse"),
    I(cmd::kRouteNew, "&Nueva ruta", "Crea un comienzo en la nueva ruta"),
    I(cmd::kRouteEdit, "&Corrige la ruta", "Observa, revisa, y modifica el orden en que se encuentran las palabras"),
    I(cmd::kRouteOptimise, "&Optime/Controle", "Controla y optima automaticamente la ruta"),
    I(cmd::kRouteAuto, "&Ruta Automática",
      "El ordenador propone automaticamenete la ruta. Solo se utiliza en crucigramas fáciles de construir"),
    I(cmd::kRouteSave, "&Guarde la ruta", "Guarda la ruta en el disco"),
    I(cmd::kRouteLoad, "&Recoge la ruta", "Recoge una ruta nueva del disco. Debe venir bien con el modelo de crucigrama"),
    P("&Fuzzy  ", "Entrada a los parametros fuzzy"),
    I(cmd::kParamsEdit, "&Modifique los Parámetros", "Observa y modifica los parametros fuzzy"),
    I(cmd::kParamsLoad, "&Recoge los Parámetros", "Recoge los parametros fuzzy en el disco"),
    I(cmd::kParamsSave, "&Guarde los Parámetros", "Guarda los parametros fuzzy en el disco"),
    P("&Generar  "),
    I(cmd::kSimpleMenu, "Menú mas simplificado", "Va al menu menos complejo"),
    I(cmd::kCheck, "&Controle", "Controla si el crucigrama esta listo para construir"),
    I(cmd::kDestination, "&Lugar donde se guarda",
      "Da en que directorio deben guardarse los crucigramas ya construidos"),
    I(cmd::kGenerateKeep, "Generar con respeto a la señal",
      "Construye crucigramas respetando las casillas que ya estan llenas."),
    I(cmd::kGenerateForced, "Generar con palabras obligatorias...",
      "Define una serie de palabras que se incluyen en los crucigramas terminados, escribir en tvang.txt"),
    I(cmd::kGenerateFresh, "Generar sin respeto a la señal",
      "Construye un crucigrama nuevo sin respetar las casillas que eventualmente esten llenas."),
    I(cmd::kMinScore, kMinScoreText, kMinScoreHint),
    P("&Ayuda", "Entrada para los programas de ayuda"),
    I(cmd::kHelpComplex, "&Contenido", "Contenido de los programas de ayuda"),
    S,
    I(cmd::kAboutComplex, "&Sobre el Brisvane...", "Sobre el programa Brisvane"),
});

}  // namespace

// The spans view static constexpr arrays, so they stay valid for the whole program run.
std::span<const MenuEntry> simpleMenuTable() { return kSimple; }
std::span<const MenuEntry> complexMenuTable() { return kComplex; }
// Any resource other than kComplexMenuResource yields the simple table, unknown numbers included.
std::span<const MenuEntry> menuTable(int resource) {
    return resource == kComplexMenuResource ? complexMenuTable() : simpleMenuTable();
}

// Searches the simple table first, then the complex one, and returns the first Item with the id.
// For ids in both tables, such as kExit and kMinScore, the simple table's entry wins. Popups and
// separators are skipped because their id is 0. An unknown id, or 0, gives an empty view.
std::string_view hintFor(int id) {
    for (auto table : {simpleMenuTable(), complexMenuTable()})
        for (const MenuEntry& e : table)
            if (e.kind == MenuKind::Item && e.id == id) return e.hint;
    return {};
}

}  // namespace bv
