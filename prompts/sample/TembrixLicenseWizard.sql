-- The sample strings database of the component: general prompts in table
-- "ErrorMessages" and one product token table, "TembrixQuorvane". The build
-- turns this text into "TembrixLicenseWizard.adb" beside the library with the
-- sqlite3 command-line tool. Only a few languages are filled in; the other
-- columns stay NULL, so their rows fall back to "EnglishInternational".
PRAGMA encoding = 'UTF-16le';
BEGIN;
CREATE TABLE "ErrorMessages" (
  "ErrorNumber" INTEGER,
  "EnglishInternational" TEXT,
  "Francais" TEXT,
  "Romanian" TEXT,
  "Deutsch" TEXT,
  "Polish" TEXT,
  "Cesky" TEXT,
  "Nederlands" TEXT,
  "Russian" TEXT,
  "Spanish" TEXT,
  "English" TEXT,
  "USEnglish" TEXT,
  "Hungarian" TEXT,
  "Chinese" TEXT,
  "TraditionalChinese" TEXT,
  "Japanese" TEXT,
  "Greek" TEXT,
  "USFrench" TEXT,
  "Italian" TEXT,
  "SouthAfrica" TEXT,
  "Portuguese" TEXT,
  "Indian" TEXT,
  "SpanishAmericas" TEXT,
  "Korean" TEXT,
  "ErrorText" TEXT
);
CREATE TABLE "TembrixQuorvane" (
  "ErrorNumber" INTEGER,
  "EnglishInternational" TEXT,
  "Francais" TEXT,
  "Romanian" TEXT,
  "Deutsch" TEXT,
  "Polish" TEXT,
  "Cesky" TEXT,
  "Nederlands" TEXT,
  "Russian" TEXT,
  "Spanish" TEXT,
  "English" TEXT,
  "USEnglish" TEXT,
  "Hungarian" TEXT,
  "Chinese" TEXT,
  "TraditionalChinese" TEXT,
  "Japanese" TEXT,
  "Greek" TEXT,
  "USFrench" TEXT,
  "Italian" TEXT,
  "SouthAfrica" TEXT,
  "Portuguese" TEXT,
  "Indian" TEXT,
  "SpanishAmericas" TEXT,
  "Korean" TEXT,
  "ErrorText" TEXT
);
INSERT INTO "ErrorMessages" ("ErrorNumber", "EnglishInternational", "Deutsch", "Francais", "ErrorText") VALUES (1001, 'Welcome to <SOFTWARE_NAME> <SOFTWARE_VERSION>.', 'Willkommen bei <SOFTWARE_NAME> <SOFTWARE_VERSION>.', 'Bienvenue dans <SOFTWARE_NAME> <SOFTWARE_VERSION>.', 'Welcome to <SOFTWARE_NAME> <SOFTWARE_VERSION>.');
INSERT INTO "ErrorMessages" ("ErrorNumber", "EnglishInternational", "Deutsch", "Francais", "ErrorText") VALUES (1002, '<SOFTWARE_NAME> is licensed by <COMPANY_NAME>.\nVisit <WEB_LINK_COMPANY> for details.', '<SOFTWARE_NAME> wird von <COMPANY_NAME> lizenziert.\nDetails unter <WEB_LINK_COMPANY>.', '<SOFTWARE_NAME> est sous licence de <COMPANY_NAME>.\nDétails sur <WEB_LINK_COMPANY>.', '<SOFTWARE_NAME> is licensed by <COMPANY_NAME>.\nVisit <WEB_LINK_COMPANY> for details.');
INSERT INTO "ErrorMessages" ("ErrorNumber", "EnglishInternational", "Deutsch", "ErrorText") VALUES (1003, 'Installation help: <WEB_LINK_INSTALLATION>', 'Hilfe zur Installation: <WEB_LINK_INSTALLATION>', 'Installation help: <WEB_LINK_INSTALLATION>');
INSERT INTO "ErrorMessages" ("ErrorNumber", "EnglishInternational", "Deutsch", "Francais", "Polish", "ErrorText") VALUES (1004, 'The license could not be verified.', 'Die Lizenz konnte nicht geprüft werden.', 'La licence n''a pas pu être vérifiée.', 'Nie można zweryfikować licencji.', 'The license could not be verified.');
INSERT INTO "ErrorMessages" ("ErrorNumber", "EnglishInternational", "Deutsch", "Francais", "ErrorText") VALUES (1101, 'About', 'Info', 'À propos', 'About');
INSERT INTO "ErrorMessages" ("ErrorNumber", "EnglishInternational", "Deutsch", "Francais", "ErrorText") VALUES (1102, 'Close', 'Schließen', 'Fermer', 'Close');
INSERT INTO "ErrorMessages" ("ErrorNumber", "EnglishInternational", "Deutsch", "ErrorText") VALUES (11137, 'Tembrix Quorvane login did not complete within the expected time.', 'Die Anmeldung bei Tembrix Quorvane wurde nicht in der erwarteten Zeit abgeschlossen.', 'Tembrix Quorvane login did not complete within the expected time.');
INSERT INTO "ErrorMessages" ("ErrorNumber", "EnglishInternational", "ErrorText") VALUES (11138, 'Tembrix Quorvane login did not complete within the expected time. If your network adapter prefers IPv6, please check if the IPv6 route is broken/partial. You may consider switching to IPv4 and try again.', 'Tembrix Quorvane login did not complete within the expected time. If your network adapter prefers IPv6, please check if the IPv6 route is broken/partial. You may consider switching to IPv4 and try again.');
INSERT INTO "ErrorMessages" ("ErrorNumber", "EnglishInternational", "ErrorText") VALUES (11139, 'Tembrix Quorvane login did not complete within the expected time. You seem to be offline.', 'Tembrix Quorvane login did not complete within the expected time. You seem to be offline.');
INSERT INTO "TembrixQuorvane" ("ErrorNumber", "EnglishInternational", "ErrorText") VALUES (18041, 'Tembrix Quorvane', 'Tembrix Quorvane DEV');
INSERT INTO "TembrixQuorvane" ("ErrorNumber", "EnglishInternational", "ErrorText") VALUES (2001, 'Tembrix Corporation', 'Tembrix Corporation');
INSERT INTO "TembrixQuorvane" ("ErrorNumber", "EnglishInternational", "Deutsch", "Francais", "ErrorText") VALUES (2002, 'Tembrix Europe', 'Tembrix Deutschland GmbH', 'Tembrix France SARL', 'Tembrix Europe');
INSERT INTO "TembrixQuorvane" ("ErrorNumber", "EnglishInternational", "Deutsch", "Francais", "ErrorText") VALUES (2003, 'Structural design', 'Tragwerksplanung', 'Conception de structures', 'Structural design');
INSERT INTO "TembrixQuorvane" ("ErrorNumber", "EnglishInternational", "Deutsch", "Francais", "ErrorText") VALUES (2004, 'Reinforced concrete', 'Stahlbeton', 'Béton armé', 'Reinforced concrete');
INSERT INTO "TembrixQuorvane" ("ErrorNumber", "EnglishInternational", "Deutsch", "Francais", "ErrorText") VALUES (2005, 'Steel', 'Stahl', 'Acier', 'Steel');
INSERT INTO "TembrixQuorvane" ("ErrorNumber", "EnglishInternational", "ErrorText") VALUES (2006, 'NA', 'NA');
INSERT INTO "TembrixQuorvane" ("ErrorNumber", "EnglishInternational", "Deutsch", "Francais", "ErrorText") VALUES (2007, 'https://example.invalid/install', 'https://example.invalid/de/install', 'https://example.invalid/fr/install', 'https://example.invalid/install');
INSERT INTO "TembrixQuorvane" ("ErrorNumber", "EnglishInternational", "ErrorText") VALUES (2008, 'https://example.invalid', 'https://example.invalid');
INSERT INTO "TembrixQuorvane" ("ErrorNumber", "EnglishInternational", "ErrorText") VALUES (2009, 'NA', 'NA');
INSERT INTO "TembrixQuorvane" ("ErrorNumber", "EnglishInternational", "ErrorText") VALUES (2010, 'NA', 'NA');
INSERT INTO "TembrixQuorvane" ("ErrorNumber", "EnglishInternational", "ErrorText") VALUES (2011, 'NA', 'NA');
INSERT INTO "TembrixQuorvane" ("ErrorNumber", "EnglishInternational", "ErrorText") VALUES (2012, 'https://example.invalid/world', 'https://example.invalid/world');
COMMIT;
