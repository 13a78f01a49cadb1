/*
  Accounting database of one fiscal year, reduced to the tables and columns that
  the TCE-AM module reads. Run with isql-fb against an existing database created
  with DEFAULT CHARACTER SET WIN1252; the script creates no database of its own.
  Codes that queries compare with text literals are CHAR; amounts are
  NUMERIC(15,2); long free texts that queries cut with SUBSTRING are text BLOBs.
*/

SET SQL DIALECT 3;

/* ---------------------------------------------------------------- installation */

CREATE TABLE VERSAO (
  NROSCRIPT     INTEGER NOT NULL,
  DTATUALIZA    DATE
);

CREATE TABLE CADCLI (
  CLNT1         VARCHAR(60) NOT NULL,
  MEXER         CHAR(4) NOT NULL,
  ENDERE        VARCHAR(80),
  CIDADE        VARCHAR(40),
  UF            CHAR(2),
  CEP           VARCHAR(9),
  CGC           VARCHAR(18),
  BLOQBANCO     CHAR(1) DEFAULT 'N',
  BLOQNOME      VARCHAR(40),
  BLOQMSG       VARCHAR(200)
);

CREATE TABLE TABEMPRESA (
  EMPRESA       INTEGER NOT NULL,
  NOME          VARCHAR(60) NOT NULL,
  CGC           VARCHAR(18),
  NOME_AUTORID  VARCHAR(50),
  CPF_AUTORID   VARCHAR(11),
  CONSTRAINT PK_TABEMPRESA PRIMARY KEY (EMPRESA)
);

CREATE TABLE LOGO (
  LOGO          BLOB SUB_TYPE BINARY
);

/* ---------------------------------------------------------- budget structure */

CREATE TABLE TABPROGRAMA (
  PROGRAMA      CHAR(4) NOT NULL,
  NOME          VARCHAR(150) NOT NULL,
  OBJETIVO      BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_TABPROGRAMA PRIMARY KEY (PROGRAMA)
);

/* TIPO: 1 project, 2 activity, 0 special operation */
CREATE TABLE TABPROJATIV (
  PROJATIV      CHAR(4) NOT NULL,
  NOME          VARCHAR(250) NOT NULL,
  TIPO          CHAR(1) NOT NULL,
  CONSTRAINT PK_TABPROJATIV PRIMARY KEY (PROJATIV)
);

/* Budget law as approved */
CREATE TABLE DESORC (
  FICHA         INTEGER NOT NULL,
  EMPRESA       INTEGER NOT NULL,
  PODER         CHAR(2) NOT NULL,
  ORGAO         CHAR(2) NOT NULL,
  UNIDADE       CHAR(2) NOT NULL,
  FUNCAO        CHAR(2) NOT NULL,
  SUBFUNCAO     CHAR(3) NOT NULL,
  PROGRAMA      CHAR(4) NOT NULL,
  PROJATIV      CHAR(4) NOT NULL,
  CATEGORIA     CHAR(1) NOT NULL,
  GRUPO         CHAR(1) NOT NULL,
  MODALIDADE    CHAR(2) NOT NULL,
  ELEMENTO      CHAR(2) NOT NULL,
  FONCODIGO     VARCHAR(10),
  DOTAC         NUMERIC(15,2) DEFAULT 0 NOT NULL,
  CONSTRAINT PK_DESORC PRIMARY KEY (FICHA)
);

/* Budget lines in execution. CREDITO: OR ordinary, ES special, EX extraordinary.
   EXTRA 'S' marks extra-budgetary lines, which the court files leave out. */
CREATE TABLE DESDIS (
  FICHA         INTEGER NOT NULL,
  EMPRESA       INTEGER NOT NULL,
  PODER         CHAR(2) NOT NULL,
  ORGAO         CHAR(2) NOT NULL,
  UNIDADE       CHAR(2) NOT NULL,
  CODLO         CHAR(6) NOT NULL,
  FUNCAO        CHAR(2) NOT NULL,
  SUBFUNCAO     CHAR(3) NOT NULL,
  PROGRAMA      CHAR(4) NOT NULL,
  PROJATIV      CHAR(4) NOT NULL,
  CATEGORIA     CHAR(1) NOT NULL,
  GRUPO         CHAR(1) NOT NULL,
  MODALIDADE    CHAR(2) NOT NULL,
  ELEMENTO      CHAR(2) NOT NULL,
  FONCODIGO     VARCHAR(10),
  DOTAC         NUMERIC(15,2) DEFAULT 0 NOT NULL,
  CREDITO       CHAR(2) DEFAULT 'OR' NOT NULL,
  REABERTURA    CHAR(1),
  EXTRA         CHAR(1) DEFAULT 'N' NOT NULL,
  CONSTRAINT PK_DESDIS PRIMARY KEY (FICHA)
);

CREATE TABLE CADDECRETO (
  DECRETO       VARCHAR(10) NOT NULL,
  EMPRESA       INTEGER NOT NULL,
  DTLAN         DATE NOT NULL,
  DESCRICAO     VARCHAR(200),
  CONSTRAINT PK_CADDECRETO PRIMARY KEY (DECRETO)
);

/* Appropriation changes. IE: 1 supplement, 2 reduction, 3 transfer in, 4 transfer out */
CREATE TABLE DESALD (
  ID            INTEGER NOT NULL,
  FICHA         INTEGER NOT NULL,
  DECRETO       VARCHAR(10) NOT NULL,
  DTLAN         DATE NOT NULL,
  IE            SMALLINT NOT NULL,
  VALOR         NUMERIC(15,2) NOT NULL,
  CONSTRAINT PK_DESALD PRIMARY KEY (ID)
);

/* ------------------------------------------------------- chart and postings */

/* TIPO: S synthetic, A analytic. D_C: D, C or X (mixed). N1..N8: code at each level. */
CREATE TABLE CONPLA_TCE (
  BALCO         VARCHAR(34) NOT NULL,
  TITCO         VARCHAR(150) NOT NULL,
  TIPO          CHAR(1) NOT NULL,
  ESCRITURACAO  CHAR(1) NOT NULL,
  TIPO_CONTROLE CHAR(1),
  D_C           CHAR(1),
  N1            VARCHAR(34),
  N2            VARCHAR(34),
  N3            VARCHAR(34),
  N4            VARCHAR(34),
  N5            VARCHAR(34),
  N6            VARCHAR(34),
  N7            VARCHAR(34),
  N8            VARCHAR(34),
  CODIGO_TCE    VARCHAR(34),
  CONSTRAINT PK_CONPLA_TCE PRIMARY KEY (BALCO)
);

/* Postings in the court's chart. UG is the entity. IE: 0-1 opening, 2-31 monthly, 32+ closing */
CREATE TABLE CONDIA_TCE (
  ID            INTEGER NOT NULL,
  UG            INTEGER NOT NULL,
  DATAE         DATE NOT NULL,
  BALCO         VARCHAR(34) NOT NULL,
  IE            SMALLINT NOT NULL,
  DEBIT         NUMERIC(15,2),
  CREDI         NUMERIC(15,2),
  HISTORICO     VARCHAR(120),
  CONSTRAINT PK_CONDIA_TCE PRIMARY KEY (ID)
);

/* Bank accounts; BANCO '000' is a cash account */
CREATE TABLE DESCON (
  CONTA         VARCHAR(10) NOT NULL,
  EMPRESA       INTEGER NOT NULL,
  BANCO         CHAR(3) NOT NULL,
  AGENCIA       VARCHAR(6) NOT NULL,
  NOME          VARCHAR(60),
  BALCO_TCE     VARCHAR(34),
  CONSTRAINT PK_DESCON PRIMARY KEY (CONTA)
);

/* ---------------------------------------------------------------- suppliers */

/* CODTIP: 01 legal person, 02 natural person, other codes for the rest */
CREATE TABLE DESFOR (
  CODIF         INTEGER NOT NULL,
  NOME          VARCHAR(60) NOT NULL,
  INSMF         VARCHAR(18),
  CODTIP        CHAR(2),
  ENDERECO      VARCHAR(80),
  CONSTRAINT PK_DESFOR PRIMARY KEY (CODIF)
);

CREATE TABLE DESFOR_ATIV (
  CODATIV       VARCHAR(10) NOT NULL,
  DESCRICAO     VARCHAR(150),
  TABELA_CNAE   CHAR(1) DEFAULT 'S',
  CONSTRAINT PK_DESFOR_ATIV PRIMARY KEY (CODATIV)
);

CREATE TABLE DESFOR_ATIVIDADES (
  CODIF         INTEGER NOT NULL,
  CODATIV       VARCHAR(10) NOT NULL,
  CONSTRAINT PK_DESFOR_ATIVIDADES PRIMARY KEY (CODIF, CODATIV)
);

/* Supplier certificates; TIPOCERT_TCE in the court's coding */
CREATE TABLE DESFORCRC (
  CODCRC        INTEGER NOT NULL,
  CODIF         INTEGER NOT NULL,
  TIPOCERT_TCE  SMALLINT,
  DOCNUMCRC     VARCHAR(60),
  DATAEMICRC    DATE,
  DATAFIM       DATE,
  CONSTRAINT PK_DESFORCRC PRIMARY KEY (CODCRC)
);

/* ---------------------------------------------------------------- commitments */

CREATE TABLE DESHIS (
  HISTO         INTEGER NOT NULL,
  DESCRICAO     VARCHAR(120) NOT NULL,
  CONSTRAINT PK_DESHIS PRIMARY KEY (HISTO)
);

/* Expense items (sub-elements) */
CREATE TABLE TABCATEC (
  CATEC         VARCHAR(10) NOT NULL,
  NOME          VARCHAR(150) NOT NULL,
  CONSTRAINT PK_TABCATEC PRIMARY KEY (CATEC)
);

/* Commitments and their annulments. TPEM: OR ordinary, ES estimated, GL global,
   AD advance, AN/DA annulment (PKEMPA names the annulled one), RD other. */
CREATE TABLE DESPES (
  PKEMP         INTEGER NOT NULL,
  NEMPG         VARCHAR(10) NOT NULL,
  FICHA         INTEGER NOT NULL,
  DATAE         DATE NOT NULL,
  TPEM          CHAR(2) NOT NULL,
  VADEM         NUMERIC(15,2) NOT NULL,
  PKEMPA        INTEGER,
  CATEGORIA     CHAR(1) NOT NULL,
  GRUPO         CHAR(1) NOT NULL,
  MODALIDADE    CHAR(2) NOT NULL,
  ELEMENTO      CHAR(2) NOT NULL,
  DESDOBRO      CHAR(2),
  CATEC         VARCHAR(10),
  CATEC_ANT     VARCHAR(10),
  CODLO_ANT     CHAR(6),
  CODIF         INTEGER NOT NULL,
  HISTO         INTEGER,
  PRODU         BLOB SUB_TYPE TEXT,
  CONVENIO      INTEGER,
  TRANSFENTIDADE INTEGER,
  NUMLIC        INTEGER,
  LICIT         VARCHAR(60),
  CONTRATO      VARCHAR(16),
  FOLHA_CTRL_ID INTEGER,
  CONSTRAINT PK_DESPES PRIMARY KEY (PKEMP)
);

/* Sub-entries of a commitment, numbered per commitment. TIPO: LQ liquidation,
   AL liquidation annulment, PG payment, AP payment reversal. A liquidation's
   NUMSUBA names its annulment; a reversal's NUMSUBA names the payment it reverses.
   NUMLIQ: the liquidation a payment (or reversal) settles. */
CREATE TABLE DESSUB (
  PKEMP         INTEGER NOT NULL,
  NUMSUB        INTEGER NOT NULL,
  TIPO          CHAR(2) NOT NULL,
  NUMSUBA       INTEGER,
  NUMLIQ        INTEGER,
  DATAE         DATE NOT NULL,
  DTPAG         DATE,
  VALOR         NUMERIC(15,2) NOT NULL,
  CONSTRAINT PK_DESSUB PRIMARY KEY (PKEMP, NUMSUB)
);

/* Liquidations and their annulments (negative VADEM) */
CREATE VIEW VIEWLIQ (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM) AS
  SELECT S.PKEMP, S.NUMSUB, S.NUMSUBA, S.DATAE, S.VALOR
  FROM DESSUB S
  WHERE S.TIPO IN ('LQ', 'AL');

CREATE TABLE ORDPAG (
  ORDPG         INTEGER NOT NULL,
  EMPRESA       INTEGER NOT NULL,
  DTPAG         DATE NOT NULL,
  HISTORICO     VARCHAR(120),
  CONSTRAINT PK_ORDPAG PRIMARY KEY (ORDPG)
);

/* Payment order of each paying (or reversing) sub-entry */
CREATE TABLE SUBORD (
  PKEMP         INTEGER NOT NULL,
  NUMSUB        INTEGER NOT NULL,
  ORDPG         INTEGER NOT NULL,
  CONSTRAINT PK_SUBORD PRIMARY KEY (PKEMP, NUMSUB)
);

/* Payment of a sub-entry split among paying accounts; VALOR negative for reversals */
CREATE TABLE RATEIO_PAGAMENTO (
  ID            INTEGER NOT NULL,
  EMPRESA       INTEGER NOT NULL,
  PKEMP         INTEGER NOT NULL,
  NUMSUB        INTEGER NOT NULL,
  ORDPG         INTEGER NOT NULL,
  DTLAN         DATE NOT NULL,
  CONTA         VARCHAR(10) NOT NULL,
  VALOR         NUMERIC(15,2) NOT NULL,
  CHEQN         VARCHAR(20),
  CONSTRAINT PK_RATEIO_PAGAMENTO PRIMARY KEY (ID)
);

/* Amounts retained from a sub-entry and received on a revenue line (FICHA of RECDIS) */
CREATE TABLE DESCSUB (
  PKEMP         INTEGER NOT NULL,
  NUMSUB        INTEGER NOT NULL,
  FICHA         INTEGER NOT NULL,
  VALOR         NUMERIC(15,2) NOT NULL,
  CONSTRAINT PK_DESCSUB PRIMARY KEY (PKEMP, NUMSUB, FICHA)
);

/* ------------------------------------------------------------------ revenues */

CREATE TABLE RECTAB (
  CODRE         VARCHAR(13) NOT NULL,
  NOMRE         VARCHAR(60) NOT NULL,
  COD_TCE       VARCHAR(18),
  CONSTRAINT PK_RECTAB PRIMARY KEY (CODRE)
);

/* Revenue lines of each entity; EXTRA 'S' for extra-budgetary receipts (retentions) */
CREATE TABLE RECDIS (
  FICHA         INTEGER NOT NULL,
  EMPRESA       INTEGER NOT NULL,
  CODRE         VARCHAR(13) NOT NULL,
  EXTRA         CHAR(1) DEFAULT 'N' NOT NULL,
  BALCO_TCE     VARCHAR(34),
  CONSTRAINT PK_RECDIS PRIMARY KEY (FICHA)
);

/* Revenue estimates of the budget, one per revenue line */
CREATE TABLE RECORC (
  FICHA         INTEGER NOT NULL,
  EMPRESA       INTEGER NOT NULL,
  CODRE         VARCHAR(13) NOT NULL,
  TOTOR         NUMERIC(15,2),
  CONSTRAINT PK_RECORC PRIMARY KEY (FICHA)
);

CREATE TABLE RECORC_DEDUCOES (
  ID            INTEGER NOT NULL,
  FICHA         INTEGER NOT NULL,
  CODRE_REF     VARCHAR(13) NOT NULL,
  VALOR         NUMERIC(15,2) NOT NULL,
  CONSTRAINT PK_RECORC_DEDUCOES PRIMARY KEY (ID)
);

/* Revenue entries. FICHADEDUZ names the line a deduction entry deducts from;
   PKEMP/NUMSUB tie an entry to the retention that produced it. */
CREATE TABLE RECEIT (
  NLANC         INTEGER NOT NULL,
  FICHA         INTEGER NOT NULL,
  DTLAN         DATE NOT NULL,
  VAREC         NUMERIC(15,2) NOT NULL,
  FICHADEDUZ    INTEGER,
  PKEMP         INTEGER,
  NUMSUB        INTEGER,
  BALCO_PATRIM  VARCHAR(34),
  HISTORICO     VARCHAR(120),
  CONSTRAINT PK_RECEIT PRIMARY KEY (NLANC)
);

/* ------------------------------------------------------------------ contracts */

CREATE TABLE CONTRATOS (
  CODIGO        VARCHAR(16) NOT NULL,
  EMPRESA       INTEGER NOT NULL,
  CODIF         INTEGER NOT NULL,
  VALCON        NUMERIC(15,2),
  DTASSI        DATE,
  VIGENF        DATE,
  DTPUBL        DATE,
  OBJETI        VARCHAR(300),
  NPROLI        VARCHAR(18),
  CONSTRAINT PK_CONTRATOS PRIMARY KEY (CODIGO)
);

CREATE TABLE CONTRATOSADITAMENTO (
  ID            INTEGER NOT NULL,
  CONTRATO      VARCHAR(16) NOT NULL,
  TERMO         VARCHAR(16) NOT NULL,
  VALOR         NUMERIC(15,2),
  DTLAN         DATE NOT NULL,
  DATAENCERRAMENTO DATE,
  DESCRICAO     BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_CONTRATOSADITAMENTO PRIMARY KEY (ID)
);

/* -------------------------------------------------------------------- tenders */

/* COMP: kind of purchase (1 tender, 2 waiver, 3 non-requirement, 4-7 special
   forms: 5 and 6 are adhesions to another body's price record) */
CREATE TABLE CADLIC (
  NUMLIC        INTEGER NOT NULL,
  EMPRESA       INTEGER NOT NULL,
  PROCLIC       VARCHAR(18) NOT NULL,
  NUMPRO        VARCHAR(18),
  DATAE         DATE NOT NULL,
  COMP          SMALLINT NOT NULL,
  MODLIC        CHAR(4),
  LICIT         VARCHAR(60),
  DISCR         VARCHAR(300),
  DISCR7        VARCHAR(60),
  VALOR         NUMERIC(15,2),
  DTHOM         DATE,
  DTREAL        DATE,
  DTENC         DATE,
  CARONA        CHAR(1) DEFAULT 'N',
  CONSTRAINT PK_CADLIC PRIMARY KEY (NUMLIC)
);

CREATE TABLE CADLIC_SESSAO (
  NUMLIC        INTEGER NOT NULL,
  SESSAO        INTEGER NOT NULL,
  DATA          DATE,
  CONSTRAINT PK_CADLIC_SESSAO PRIMARY KEY (NUMLIC, SESSAO)
);

/* Participants of each session */
CREATE TABLE PROLICS (
  NUMLIC        INTEGER NOT NULL,
  SESSAO        INTEGER NOT NULL,
  CODIF         INTEGER NOT NULL,
  CONSTRAINT PK_PROLICS PRIMARY KEY (NUMLIC, SESSAO, CODIF)
);

CREATE TABLE PUBLICLIC (
  ID            INTEGER NOT NULL,
  NUMLIC        INTEGER NOT NULL,
  NROPUBL       INTEGER,
  DTPUB         DATE,
  NOMPUBL       VARCHAR(100),
  CONSTRAINT PK_PUBLICLIC PRIMARY KEY (ID)
);

CREATE TABLE CADEST (
  CADPRO        VARCHAR(15) NOT NULL,
  DISC1         VARCHAR(300) NOT NULL,
  UNID1         VARCHAR(30),
  CONSTRAINT PK_CADEST PRIMARY KEY (CADPRO)
);

/* Items of a tender; ITEM_AG is the item's number when items are grouped */
CREATE TABLE CADPROLIC (
  NUMLIC        INTEGER NOT NULL,
  ITEM          INTEGER NOT NULL,
  ITEM_AG       INTEGER,
  CADPRO        VARCHAR(15) NOT NULL,
  QUAN1         NUMERIC(15,2),
  VAMED1        NUMERIC(15,2),
  LOTELIC       VARCHAR(10),
  NUMORC        INTEGER,
  CONSTRAINT PK_CADPROLIC PRIMARY KEY (NUMLIC, ITEM)
);

/* Outcome of an item (ITEM set) or of a lot (LOTELIC set) in a session.
   ACEITO: A accepted, D deserted, F failed, N not accepted */
CREATE TABLE CADPRO_STATUS (
  ID            INTEGER NOT NULL,
  NUMLIC        INTEGER NOT NULL,
  SESSAO        INTEGER NOT NULL,
  ITEM          INTEGER,
  LOTELIC       VARCHAR(10),
  ACEITO        CHAR(1),
  CONSTRAINT PK_CADPRO_STATUS PRIMARY KEY (ID)
);

CREATE TABLE PARAMCOPRAS (
  ID            INTEGER NOT NULL,
  AGRUPACAO     CHAR(1),
  CONSTRAINT PK_PARAMCOPRAS PRIMARY KEY (ID)
);

/* Price quotations: header, quoted lines, quoting suppliers, winning prices */
CREATE TABLE CADORC (
  NUMORC        INTEGER NOT NULL,
  EMPRESA       INTEGER NOT NULL,
  DATA          DATE,
  DESCRICAO     VARCHAR(120),
  CONSTRAINT PK_CADORC PRIMARY KEY (NUMORC)
);

CREATE TABLE ICADORC (
  NUMORC        INTEGER NOT NULL,
  ITEM          INTEGER NOT NULL,
  CADPRO        VARCHAR(15),
  QTD           NUMERIC(15,2),
  CONSTRAINT PK_ICADORC PRIMARY KEY (NUMORC, ITEM)
);

CREATE TABLE FCADORC (
  NUMORC        INTEGER NOT NULL,
  CODIF         INTEGER NOT NULL,
  CONSTRAINT PK_FCADORC PRIMARY KEY (NUMORC, CODIF)
);

CREATE TABLE VCADORC (
  NUMORC        INTEGER NOT NULL,
  ITEM          INTEGER NOT NULL,
  VLRUNI        NUMERIC(15,2),
  GANHOU        INTEGER,
  CONSTRAINT PK_VCADORC PRIMARY KEY (NUMORC, ITEM)
);

/* Certificates presented by suppliers in a tender */
CREATE TABLE DESFORCRC_LIC (
  NUMLIC        INTEGER NOT NULL,
  CODIF         INTEGER NOT NULL,
  CODCRC        INTEGER NOT NULL,
  CONSTRAINT PK_DESFORCRC_LIC PRIMARY KEY (NUMLIC, CODCRC)
);

/* --------------------------------------------------------------- agreements */

/* TIPO '2': voluntary transfer granted by the entity. CODIF is the partner,
   CODIF_CONC the granting body's own supplier record. LEGISLACAOTIPO gives the sphere. */
CREATE TABLE CADCONV (
  CONVENIO      INTEGER NOT NULL,
  EMPRESA       INTEGER NOT NULL,
  NUMCONV       VARCHAR(20) NOT NULL,
  ANO           SMALLINT NOT NULL,
  TIPO          CHAR(1) NOT NULL,
  DATA          DATE NOT NULL,
  DTVENC        DATE,
  DTPUB         DATE,
  ESPECIF       VARCHAR(300),
  CODIF         INTEGER NOT NULL,
  CODIF_CONC    INTEGER NOT NULL,
  CONTA         VARCHAR(10),
  VALOR         NUMERIC(15,2),
  VALORCONTRAPARTIDA NUMERIC(15,2),
  LEGISLACAOTIPO CHAR(1),
  CONSTRAINT PK_CADCONV PRIMARY KEY (CONVENIO)
);

CREATE TABLE CADCONVADITAMENTO (
  ID            INTEGER NOT NULL,
  CONVENIO      INTEGER NOT NULL,
  TERMO         VARCHAR(20) NOT NULL,
  DTLAN         DATE NOT NULL,
  DATAENCERRAMENTO DATE,
  DTPUBL        DATE,
  VALOR         NUMERIC(15,2),
  DESCRICAO     BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_CADCONVADITAMENTO PRIMARY KEY (ID)
);

COMMIT;
