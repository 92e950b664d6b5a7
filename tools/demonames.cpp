/*
 * Word lists the demo generator draws from, each held in a function-local static QStringList that
 * is built on first call and returned by const reference. Because the lists are static, each call
 * returns the same object, and the reference stays valid for the rest of the program. The literals
 * are plain char strings read as UTF-8, so the accented and Ñ spellings depend on this file
 * staying UTF-8 encoded.
 */
#include "tools/demonames.h"

namespace quor::gen {

const QStringList& DemoNames::maleNames()
{
    // Compound names such as "JOSE LUIS" are one entry; anything that splits a name on spaces gets
    // two words from them. The list mixes unaccented and accented spellings.
    static const QStringList names{
        "JOSE LUIS", "JUAN CARLOS",   "MIGUEL ANGEL", "FRANCISCO", "JESUS",        "ALEJANDRO",
        "ANTONIO",   "PEDRO",         "ROBERTO",      "FERNANDO",  "RICARDO",      "EDUARDO",
        "JAVIER",    "SERGIO",        "RAUL",         "ARTURO",    "MANUEL",       "DANIEL",
        "OSCAR",     "HECTOR",        "MARTIN",       "GERARDO",   "ALFREDO",      "ENRIQUE",
        "RAFAEL",    "VICTOR MANUEL", "JORGE",        "CARLOS",    "LUIS ENRIQUE", "JOSÉ MARÍA",
        "ÁNGEL",     "RAMÓN",         "JULIÁN",       "IVÁN",      "NÉSTOR",       "AGUSTÍN"};
    // Returning a reference avoids copying the list on every call; callers must not keep it past
    // program shutdown.
    return names;
}

const QStringList& DemoNames::femaleNames()
{
    // Both "MONICA" and "MÓNICA" are present, so a draw can give either spelling.
    static const QStringList names{
        "MARIA GUADALUPE", "MARIA DEL CARMEN", "ANA MARIA",      "PATRICIA",
        "LETICIA",         "ROSA MARIA",       "ELIZABETH",      "VERONICA",
        "GABRIELA",        "ADRIANA",          "ALEJANDRA",      "MARTHA",
        "LAURA",           "CLAUDIA",          "SILVIA",         "YOLANDA",
        "ARACELI",         "MARGARITA",        "TERESA",         "LORENA",
        "ALMA DELIA",      "SANDRA",           "KARINA",         "DIANA",
        "MONICA",          "JESSICA",          "NORMA ANGÉLICA", "MARÍA JOSÉ",
        "SOFÍA",           "BEATRIZ",          "INÉS",           "MÓNICA"};
    return names;
}

const QStringList& DemoNames::surnames()
{
    // Entries include an apostrophe (D'ANGELO), spaces (DE LA O) and Ñ, so text built from
    // surnames can carry quotes, several words and non-ASCII letters.
    static const QStringList names{
        "HERNÁNDEZ", "GARCÍA",  "MARTÍNEZ", "LÓPEZ",     "GONZÁLEZ",  "RODRÍGUEZ", "PÉREZ",
        "SÁNCHEZ",   "RAMÍREZ", "CRUZ",     "FLORES",    "GÓMEZ",     "MORALES",   "VÁZQUEZ",
        "REYES",     "JIMÉNEZ", "TORRES",   "DÍAZ",      "GUTIÉRREZ", "RUIZ",      "MENDOZA",
        "AGUILAR",   "ORTIZ",   "MORENO",   "CASTILLO",  "ROMERO",    "ÁLVAREZ",   "MÉNDEZ",
        "CHÁVEZ",    "RIVERA",  "JUÁREZ",   "RAMOS",     "DOMÍNGUEZ", "HERRERA",   "MEDINA",
        "CASTRO",    "VARGAS",  "GUZMÁN",   "VELÁZQUEZ", "MUÑOZ",     "NÚÑEZ",     "OCAÑA",
        "IBÁÑEZ",    "PEÑA",    "D'ANGELO", "DE LA O",   "SALDAÑA",   "CORTÉS",    "RÍOS",
        "LEÓN"};
    return names;
}

const QStringList& DemoNames::streets()
{
    // Street names keep their abbreviations and periods (AV., BLVD., PRIV.) as part of the text.
    static const QStringList names{
        "AV. JUAREZ",       "CALLE HIDALGO",    "CALLE MORELOS",
        "AV. LOPEZ MATEOS", "CALLE ALLENDE",    "BLVD. ADOLFO LOPEZ MATEOS",
        "CALLE 5 DE MAYO",  "CALLE GUERRERO",   "AV. INSURGENTES",
        "CALLE ALDAMA",     "CALLE MADERO",     "PRIV. DE LOS PINOS",
        "CALLE ZARAGOZA",   "BLVD. DÍAZ ORDAZ", "CALLE NIÑOS HÉROES"};
    return names;
}

const QStringList& DemoNames::neighbourhoods()
{
    static const QStringList names{"CENTRO",
                                   "SAN JUAN DE DIOS",
                                   "EL COECILLO",
                                   "LAS TROJES",
                                   "VALLE DEL CAMPESTRE",
                                   "JARDINES DE JEREZ",
                                   "SAN MIGUEL",
                                   "OBREGON",
                                   "LA MARTINICA",
                                   "LOS GAVILANES",
                                   "LOMAS DEL SOL",
                                   "INDUSTRIAL JULIÁN DE OBREGÓN"};
    return names;
}

const QStringList& DemoNames::towns()
{
    // Each town carries its state abbreviation after a comma; one of them lies outside the others'
    // state.
    static const QStringList names{
        "LEON, GTO.",     "SILAO, GTO.",      "SAN FRANCISCO DEL RINCON, GTO.",
        "IRAPUATO, GTO.", "GUANAJUATO, GTO.", "LAGOS DE MORENO, JAL."};
    return names;
}

const QList<DemoNames::State>& DemoNames::states()
{
    // Each entry keeps a state's name together with its two-letter CURP code, so code that draws
    // one State gets a matching pair; there are nine states.
    static const QList<State> states{
        {"GUANAJUATO", "GT"},      {"JALISCO", "JC"},          {"MICHOACÁN", "MN"},
        {"AGUASCALIENTES", "AS"},  {"ZACATECAS", "ZS"},        {"QUERÉTARO", "QT"},
        {"SAN LUIS POTOSÍ", "SP"}, {"ESTADO DE MÉXICO", "MC"}, {"CIUDAD DE MÉXICO", "DF"}};
    return states;
}

const QStringList& DemoNames::formerEmployers()
{
    // Employer names contain commas and periods, so they cannot be split on commas.
    static const QStringList names{
        "CALZADO EL PASO, S.A. DE C.V.",       "CURTIDOS DEL CENTRO, S.A.",
        "AUTOPARTES SILAO, S.A. DE C.V.",      "TIENDAS SORIANA, S.A. DE C.V.",
        "CONSTRUCTORA DEL BAJIO, S.C.",        "PLASTICOS LEON, S.A.",
        "TRANSPORTES HERRADURA, S.A. DE C.V.", "ALIMENTOS LA CAÑADA, S.A."};
    return names;
}

const QStringList& DemoNames::formerJobs()
{
    static const QStringList names{"AYUDANTE GENERAL", "OPERADOR DE MAQUINA",  "CAJERO",
                                   "ALMACENISTA",      "CHOFER REPARTIDOR",    "AUXILIAR CONTABLE",
                                   "MECANICO",         "VENDEDOR DE MOSTRADOR"};
    return names;
}

} // namespace quor::gen
