/*
  Synthetic accounting data of one large installation for the benchmarks, loaded by
  bench/make-large-db after db/schema.sql. @S@ (scale) and @SEED@ are replaced before
  the script runs. Everything is derived from a linear congruential generator, so one
  scale and seed always give the same database.

  Shape at scale S, for each of the twelve months of 2015: 5,000 S commitments
  (4 % of them annulments), two liquidations and two payments per commitment (none for the
  kind 'RD', which is not sent), one payment split and two retentions per payment, 200,000 S
  account postings in debit and credit pairs, 300 S contracts and
  100 S amendments, 150 S tenders with about 5,000 S items, their sessions, participants,
  quotations and certificates, and 100 S agreements with 30 S amendments. There are 30 S
  entities; entity 1 (the city hall) owns a fixed 40 % of the scale-1 volume, the others
  share the rest, so growing S grows the other entities' data only. Chart of 5,000 accounts.
  The figures add up as the court's checks expect: each month's postings balance, nothing is
  liquidated beyond its commitment net of annulments nor paid beyond its net liquidation, and a
  reversed payment takes its retentions back.
*/

SET SQL DIALECT 3;
SET TERM ^ ;

/* ------------------------------------------------------------------ installation */

EXECUTE BLOCK AS
  DECLARE e INTEGER;
  DECLARE k INTEGER;
  DECLARE ents INTEGER = @ENTITIES@;
BEGIN
  INSERT INTO VERSAO (NROSCRIPT, DTATUALIZA) VALUES (7300, '2015-01-05');
  INSERT INTO CADCLI (CLNT1, MEXER, ENDERE, CIDADE, UF, CEP, CGC, BLOQBANCO)
    VALUES ('PREFEITURA MUNICIPAL DE RIO GRANDE DO AMAZONAS', '2015', 'Av. Sete de Setembro, 1000',
            'RIO GRANDE DO AMAZONAS', 'AM', '69000-000', '04.100.200/0001-30', 'N');
  INSERT INTO PARAMCOPRAS (ID, AGRUPACAO) VALUES (1, '1');
  e = 1;
  WHILE (e <= ents) DO
  BEGIN
    INSERT INTO TABEMPRESA (EMPRESA, NOME, CGC, NOME_AUTORID, CPF_AUTORID)
      VALUES (:e,
              DECODE(:e, 1, 'PREFEITURA MUNICIPAL DE RIO GRANDE DO AMAZONAS', 2, 'CÂMARA MUNICIPAL DE RIO GRANDE DO AMAZONAS',
                     'FUNDO OU AUTARQUIA MUNICIPAL Nº ' || :e),
              '04.' || LPAD(:e, 3, '0') || '.200/0001-' || LPAD(MOD(:e * 37, 100), 2, '0'),
              'ORDENADOR DE DESPESA DA ENTIDADE ' || :e, LPAD(63028451 + :e, 11, '0'));
    e = e + 1;
  END
  k = 1;
  WHILE (k <= 40) DO
  BEGIN
    INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO)
      VALUES (LPAD(:k, 4, '0'), 'Programa de governo nº ' || :k || ' – gestão e manutenção dos serviços públicos',
              'Assegurar a execução das ações do programa ' || :k || ' com eficiência, transparência e atendimento às comunidades da sede e do interior, inclusive ribeirinhas, conforme o plano plurianual.');
    k = k + 1;
  END
  k = 1;
  WHILE (k <= 200) DO
  BEGIN
    INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO)
      VALUES (LPAD(:k + 1000, 4, '0'), 'Ação orçamentária nº ' || :k || ' – manutenção, aquisição e execução de serviços da secretaria responsável',
              DECODE(MOD(:k, 10), 0, '0', 1, '1', 2, '1', '2'));
    k = k + 1;
  END
END^

/* -------------------------------------------------------------- chart of accounts */

/* 200 synthetic levels (class, group, subgroup) and 4,800 analytic accounts; an analytic
   code is a function of its index j, so later blocks pick accounts without a lookup. */
EXECUTE BLOCK AS
  DECLARE c INTEGER;
  DECLARE g INTEGER;
  DECLARE h INTEGER;
  DECLARE j INTEGER;
  DECLARE code VARCHAR(34);
BEGIN
  c = 1;
  WHILE (c <= 8) DO
  BEGIN
    INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, TIPO_CONTROLE, D_C, N1, N2, N3, N4, N5, N6, N7, N8, CODIGO_TCE)
      VALUES (:c || '00000000', 'CLASSE ' || :c, 'S', 'N', 'P', IIF(MOD(:c, 2) = 1, 'D', 'C'),
              :c || '00000000', :c || '00000000', :c || '00000000', :c || '00000000', :c || '00000000',
              :c || '00000000', :c || '00000000', :c || '00000000', NULL);
    g = 1;
    WHILE (g <= 5) DO
    BEGIN
      INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, TIPO_CONTROLE, D_C, N1, N2, N3, N4, N5, N6, N7, N8, CODIGO_TCE)
        VALUES (:c || :g || '0000000', 'GRUPO ' || :c || '.' || :g, 'S', 'N', 'P', IIF(MOD(:c, 2) = 1, 'D', 'C'),
                :c || '00000000', :c || :g || '0000000', :c || :g || '0000000', :c || :g || '0000000',
                :c || :g || '0000000', :c || :g || '0000000', :c || :g || '0000000', :c || :g || '0000000', NULL);
      h = 1;
      WHILE (h <= 4) DO
      BEGIN
        INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, TIPO_CONTROLE, D_C, N1, N2, N3, N4, N5, N6, N7, N8, CODIGO_TCE)
          VALUES (:c || :g || :h || '000000', 'SUBGRUPO ' || :c || '.' || :g || '.' || :h, 'S', 'N', 'F',
                  IIF(MOD(:c, 2) = 1, 'D', 'C'), :c || '00000000', :c || :g || '0000000', :c || :g || :h || '000000',
                  :c || :g || :h || '000000', :c || :g || :h || '000000', :c || :g || :h || '000000',
                  :c || :g || :h || '000000', :c || :g || :h || '000000', NULL);
        h = h + 1;
      END
      g = g + 1;
    END
    c = c + 1;
  END
  j = 0;
  WHILE (j < 4840) DO
  BEGIN
    c = 1 + MOD(j, 8);
    g = 1 + MOD(j / 8, 5);
    h = 1 + MOD(j / 40, 4);
    code = :c || :g || :h || LPAD(j / 160 + 1, 4, '0') || '00';
    INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, ESCRITURACAO, TIPO_CONTROLE, D_C, N1, N2, N3, N4, N5, N6, N7, N8, CODIGO_TCE)
      VALUES (:code, 'CONTA ANALÍTICA ' || :code || IIF(MOD(:j, 97) = 0, ' – SALDOS DE EXERCÍCIOS ANTERIORES', ''),
              'A', 'S', 'F', DECODE(MOD(:j, 11), 0, 'X', IIF(MOD(:c, 2) = 1, 'D', 'C')),
              :c || '00000000', :c || :g || '0000000', :c || :g || :h || '000000', :code, :code, :code, :code, :code,
              IIF(MOD(:j, 50) = 0, '', :code));
    j = j + 1;
  END
END^

/* ---------------------------------------------------- budget, banks and revenues */

EXECUTE BLOCK AS
  DECLARE e INTEGER;
  DECLARE k INTEGER;
  DECLARE f INTEGER;
  DECLARE r BIGINT = @SEED@;
  DECLARE ents INTEGER = @ENTITIES@;
  DECLARE poder CHAR(2);
  DECLARE orgao CHAR(2);
BEGIN
  r = r + 101;
  k = 1;
  WHILE (k <= 99) DO
  BEGIN
    INSERT INTO RECTAB (CODRE, NOMRE, COD_TCE)
      VALUES ('1.7.2.1.' || LPAD(:k, 2, '0') || '.00', 'Receita orçamentária nº ' || :k,
              DECODE(MOD(:k, 18), 0, '1112020000', 1, '1112043100', 2, '1112043400', 3, '1112080000', 4, '1113050000',
                     5, '1121250000', 6, '1122900000', 7, '1325010000', 8, '1325020000', 9, '1721010200',
                     10, '1721010500', 11, '1721330100', 12, '1721330200', 13, '1721350100', 14, '1722010100',
                     15, '1722010200', 16, '1724010000', '1911380000'));
    k = k + 1;
  END
  INSERT INTO RECTAB (CODRE, NOMRE, COD_TCE) VALUES ('2.1.8.8.1.01', 'INSS – Consignações (extra-orçamentária)', NULL);
  e = 1;
  WHILE (e <= ents) DO
  BEGIN
    poder = IIF(e = 2, '01', '02');
    k = 1;
    WHILE (k <= 60) DO
    BEGIN
      r = MOD(r * 1103515245 + 12345, 2147483648);
      f = (e - 1) * 60 + k;
      orgao = LPAD(1 + MOD(k, 8), 2, '0');
      INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV,
                          CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, FONCODIGO, DOTAC, CREDITO, REABERTURA, EXTRA)
        VALUES (:f, :e, IIF(:k = 59, '90', :poder), :orgao, LPAD(1 + MOD(:k, 3), 2, '0'),
                IIF(:k = 59, '90', :poder) || :orgao || LPAD(1 + MOD(:k, 3), 2, '0'),
                LPAD(1 + MOD(:k, 28), 2, '0'), LPAD(100 + MOD(:k * 7, 900), 3, '0'), LPAD(1 + MOD(:k, 40), 4, '0'),
                LPAD(1001 + MOD(:k * 3 + :e, 200), 4, '0'), IIF(MOD(:k, 5) = 0, '4', '3'),
                DECODE(MOD(:k, 5), 0, '4', 1, '1', '3'), IIF(MOD(:k, 9) = 0, '50', '90'),
                LPAD(DECODE(MOD(:k, 6), 0, 11, 1, 30, 2, 39, 3, 36, 4, 47, 52), 2, '0'),
                IIF(MOD(:r, 41) = 0, NULL, '1' || LPAD(MOD(:k, 3) + 1, 3, '0') || '000000'),
                IIF(MOD(:k, 13) = 0, 0, MOD(:r, 100000000) / 100.0 + 1000),
                DECODE(MOD(:k, 13), 0, IIF(MOD(:k, 2) = 0, 'ES', 'EX'), 'OR'), IIF(MOD(:k, 26) = 0, 'S', NULL),
                IIF(:k = 60, 'S', 'N'));
      k = k + 1;
    END
    k = 1;
    WHILE (k <= 5) DO
    BEGIN
      INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, NOME, BALCO_TCE)
        VALUES (LPAD(:e, 5, '0') || '-' || :k, :e, DECODE(:k, 1, '000', 2, '104', '001'), LPAD(3563 + :k, 4, '0'),
                'CONTA ' || :k || ' DA ENTIDADE ' || :e, '1' || '1' || '1' || LPAD(:k, 4, '0') || '00');
      k = k + 1;
    END
    k = 1;
    WHILE (k <= 20) DO
    BEGIN
      f = 100000 + (e - 1) * 20 + k;
      INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, BALCO_TCE)
        VALUES (:f, :e, IIF(:k >= 19, '2.1.8.8.1.01', '1.7.2.1.' || LPAD(:k, 2, '0') || '.00'), IIF(:k >= 19, 'S', 'N'),
                IIF(:k >= 19, '2' || '1' || '1' || LPAD(:k, 4, '0') || '00', '6' || '2' || '1' || LPAD(:k, 4, '0') || '00'));
      IF (k < 19) THEN
        INSERT INTO RECORC (FICHA, EMPRESA, CODRE, TOTOR)
          VALUES (:f, :e, '1.7.2.1.' || LPAD(:k, 2, '0') || '.00', 10000 + :k * 1500.25);
      IF (k = 1) THEN
        INSERT INTO RECORC_DEDUCOES (ID, FICHA, CODRE_REF, VALOR) VALUES (:e, :f, '1.7.2.1.01.00', 2000.00);
      k = k + 1;
    END
    e = e + 1;
  END
  INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO,
                      MODALIDADE, ELEMENTO, FONCODIGO, DOTAC)
    SELECT FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE,
           ELEMENTO, FONCODIGO, DOTAC
    FROM DESDIS WHERE EXTRA = 'N' AND DOTAC <> 0;
END^

/* ---------------------------------------------- suppliers, certificates, histories */

EXECUTE BLOCK AS
  DECLARE s INTEGER;
  DECLARE n INTEGER = @COMMITMENTS@;
  DECLARE r BIGINT = @SEED@;
  DECLARE tipo CHAR(2);
BEGIN
  r = r + 202;
  s = 1;
  WHILE (s <= n) DO
  BEGIN
    r = MOD(r * 1103515245 + 12345, 2147483648);
    tipo = DECODE(MOD(r, 10), 0, '02', 1, '02', 2, '03', '01');
    INSERT INTO DESFOR (CODIF, NOME, INSMF, CODTIP, ENDERECO)
      VALUES (:s,
              DECODE(MOD(:r / 16, 6), 0, 'COMERCIAL AMAZÔNIA', 1, 'CONSTRUTORA IGARAPÉ', 2, 'J. C. BRAGA & CIA',
                     3, 'DISTRIBUIDORA SÃO JOSÉ', 4, 'SERVIÇOS RIO NEGRO', 'MARIA DAS GRAÇAS') || ' ' || :s
                || IIF(:tipo = '01', ' LTDA', ''),
              DECODE(:tipo, '02', LPAD(MOD(:r, 1000), 3, '0') || '.' || LPAD(MOD(:s, 1000), 3, '0') || '.'
                                    || LPAD(MOD(:r / 1000, 1000), 3, '0') || '-' || LPAD(MOD(:s, 97), 2, '0'),
                            '03', NULL,
                            LPAD(MOD(:r, 100), 2, '0') || '.' || LPAD(MOD(:s, 1000), 3, '0') || '.'
                              || LPAD(MOD(:r / 100, 1000), 3, '0') || '/0001-' || LPAD(MOD(:s, 97), 2, '0')),
              :tipo, 'Rua ' || MOD(:r, 300) || ', ' || MOD(:s, 2000) || ' – Centro');
    INSERT INTO DESFORCRC (CODCRC, CODIF, TIPOCERT_TCE, DOCNUMCRC, DATAEMICRC, DATAFIM)
      VALUES (2 * :s - 1, :s, 1, 'CND RFB/PGFN Nº ' || LPAD(:r, 10, '0'), DATE '2014-12-01' + MOD(:r, 60),
              DATE '2015-06-01' + MOD(:r, 120));
    INSERT INTO DESFORCRC (CODCRC, CODIF, TIPOCERT_TCE, DOCNUMCRC, DATAEMICRC, DATAFIM)
      VALUES (2 * :s, :s, 2 + MOD(:s, 4), 'CRF Nº ' || LPAD(:s, 8, '0'), DATE '2015-01-02' + MOD(:r, 200),
              DATE '2015-02-01' + MOD(:r, 300));
    IF (MOD(s, 4) = 0) THEN
      INSERT INTO DESFOR_ATIVIDADES (CODIF, CODATIV) VALUES (:s, LPAD(MOD(:s, 50) + 1, 4, '0') || '-5/00');
    s = s + 1;
  END
  s = 1;
  WHILE (s <= 50) DO
  BEGIN
    INSERT INTO DESFOR_ATIV (CODATIV, DESCRICAO, TABELA_CNAE)
      VALUES (LPAD(:s, 4, '0') || '-5/00', 'Atividade econômica nº ' || :s, IIF(MOD(:s, 10) = 0, 'N', 'S'));
    s = s + 1;
  END
  s = 1;
  WHILE (s <= 20) DO
  BEGIN
    INSERT INTO DESHIS (HISTO, DESCRICAO) VALUES (:s, 'Valor que se empenha para atender despesas do tipo ' || :s);
    s = s + 1;
  END
  s = 1;
  WHILE (s <= 200) DO
  BEGIN
    INSERT INTO TABCATEC (CATEC, NOME) VALUES ('339030' || LPAD(:s, 3, '0'), 'Subelemento de despesa nº ' || :s);
    s = s + 1;
  END
  s = 1;
  WHILE (s <= 2000) DO
  BEGIN
    INSERT INTO CADEST (CADPRO, DISC1, UNID1)
      VALUES ('P' || LPAD(:s, 6, '0'),
              'Produto ou serviço nº ' || :s || ' – especificação completa conforme termo de referência',
              IIF(MOD(:s, 157) = 0, NULL, DECODE(MOD(:s, 4), 0, 'UNIDADE', 1, 'CAIXA C/ 100', 2, 'M²', 'MÊS')));
    s = s + 1;
  END
END^

/* ------------------------------------------------------------- month by month */

/* Entity of the i-th row of a month's batch: the first 40 % of the scale-1 batch belong to
   entity 1, the rest go round the other entities. */

/* Tenders, their sessions, participants, items, quotations and certificates. */
EXECUTE BLOCK AS
  DECLARE m INTEGER;
  DECLARE i INTEGER;
  DECLARE t INTEGER = 0;
  DECLARE it INTEGER;
  DECLARE items INTEGER;
  DECLARE sessions INTEGER;
  DECLARE p INTEGER;
  DECLARE e INTEGER;
  DECLARE comp INTEGER;
  DECLARE d DATE;
  DECLARE st INTEGER = 0;
  DECLARE pub INTEGER = 0;
  DECLARE sup INTEGER;
  DECLARE n INTEGER = @TENDERS@;
  DECLARE own INTEGER = 60;
  DECLARE ents INTEGER = @ENTITIES@;
  DECLARE suppliers INTEGER = @SUPPLIERS@;
  DECLARE r BIGINT = @SEED@;
BEGIN
  r = r + 303;
  m = 1;
  WHILE (m <= 12) DO
  BEGIN
    i = 0;
    WHILE (i < n) DO
    BEGIN
      r = MOD(r * 1103515245 + 12345, 2147483648);
      t = t + 1;
      e = IIF(i < own, 1, 2 + MOD(i, ents - 1));
      comp = DECODE(MOD(r / 8, 20), 0, 2, 1, 3, 2, 4, 3, 5, 4, 6, 5, 7, 1);
      d = DATEADD(DAY, MOD(r, 28), DATEADD(MONTH, m - 1, DATE '2015-01-01'));
      INSERT INTO CADLIC (NUMLIC, EMPRESA, PROCLIC, NUMPRO, DATAE, COMP, MODLIC, LICIT, DISCR, DISCR7, VALOR, DTHOM,
                          DTREAL, DTENC, CARONA)
        VALUES (:t, :e, 'PROC ' || LPAD(:t, 6, '0') || '/2015', LPAD(:t, 5, '0') || '/2015', :d, :comp,
                DECODE(MOD(:r, 7), 0, 'PP01', 1, 'PE01', 2, 'CCO2', 3, 'TOM3', 4, 'CON4', 5, 'DIS1', 'INE9'),
                DECODE(MOD(:r, 7), 0, 'PREGÃO PRESENCIAL', 1, 'PREGÃO ELETRÔNICO', 2, 'CONVITE', 3, 'TOMADA DE PREÇOS',
                       4, 'CONCORRÊNCIA', 5, 'DISPENSA DE LICITAÇÃO', 'INEXIGIBILIDADE'),
                'Aquisição de bens e contratação de serviços para as secretarias municipais – processo ' || :t,
                IIF(MOD(:r, 5) = 0, 'MENOR PREÇO GLOBAL', 'MENOR PREÇO POR ITEM'), MOD(:r, 10000000) / 10.0,
                IIF(MOD(:r, 23) = 0, NULL, :d + 10), :d + 5, IIF(MOD(:r, 29) = 0, NULL, :d + 365),
                IIF(:comp IN (5, 6) AND MOD(:r, 2) = 0, 'S', 'N'));
      sessions = 1 + MOD(r / 64, 2);
      p = 1;
      WHILE (p <= sessions) DO
      BEGIN
        INSERT INTO CADLIC_SESSAO (NUMLIC, SESSAO, DATA) VALUES (:t, :p, :d + 7 + :p);
        sup = 1 + MOD(r + p, suppliers - 30);
        INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (:t, :p, :sup);
        INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (:t, :p, :sup + 7);
        INSERT INTO PROLICS (NUMLIC, SESSAO, CODIF) VALUES (:t, :p, :sup + 13);
        p = p + 1;
      END
      INSERT INTO DESFORCRC_LIC (NUMLIC, CODIF, CODCRC) VALUES (:t, :sup, 2 * :sup - 1);
      INSERT INTO DESFORCRC_LIC (NUMLIC, CODIF, CODCRC) VALUES (:t, :sup, 2 * :sup);
      INSERT INTO DESFORCRC_LIC (NUMLIC, CODIF, CODCRC) VALUES (:t, :sup + 7, 2 * (:sup + 7) - 1);
      INSERT INTO DESFORCRC_LIC (NUMLIC, CODIF, CODCRC) VALUES (:t, :sup + 13, 2 * (:sup + 13));
      p = 1 + MOD(r / 128, 2);
      WHILE (p > 0) DO
      BEGIN
        pub = pub + 1;
        INSERT INTO PUBLICLIC (ID, NUMLIC, NROPUBL, DTPUB, NOMPUBL)
          VALUES (:pub, :t, IIF(MOD(:r, 31) = 0, NULL, 1000 + MOD(:pub, 5000)), IIF(MOD(:r, 37) = 0, NULL, :d + 2),
                  IIF(:p = 1, 'DIÁRIO OFICIAL DOS MUNICÍPIOS DO ESTADO DO AMAZONAS', 'JORNAL DO COMÉRCIO'));
        p = p - 1;
      END
      INSERT INTO CADORC (NUMORC, EMPRESA, DATA, DESCRICAO) VALUES (:t, :e, :d + 8, 'Mapa de apuração do processo ' || :t);
      INSERT INTO FCADORC (NUMORC, CODIF) VALUES (:t, :sup);
      INSERT INTO FCADORC (NUMORC, CODIF) VALUES (:t, :sup + 7);
      INSERT INTO FCADORC (NUMORC, CODIF) VALUES (:t, :sup + 13);
      items = 18 + MOD(r / 256, 31);
      it = 1;
      WHILE (it <= items) DO
      BEGIN
        r = MOD(r * 1103515245 + 12345, 2147483648);
        INSERT INTO CADPROLIC (NUMLIC, ITEM, ITEM_AG, CADPRO, QUAN1, VAMED1, LOTELIC, NUMORC)
          VALUES (:t, :it, :it, 'P' || LPAD(1 + MOD(:r, 2000), 6, '0'), 1 + MOD(:r / 4, 5000), MOD(:r, 100000) / 100.0 + 1,
                  IIF(MOD(:t, 5) = 0, 'LOTE ' || LPAD(1 + :it / 10, 2, '0'), NULL), :t);
        INSERT INTO ICADORC (NUMORC, ITEM, CADPRO, QTD)
          VALUES (:t, :it, 'P' || LPAD(1 + MOD(:r, 2000), 6, '0'), 1 + MOD(:r / 4, 5000));
        INSERT INTO VCADORC (NUMORC, ITEM, VLRUNI, GANHOU)
          VALUES (:t, :it, MOD(:r, 100000) / 100.0, DECODE(MOD(:r / 8, 4), 0, :sup + 7, 1, NULL, :sup));
        st = st + 1;
        INSERT INTO CADPRO_STATUS (ID, NUMLIC, SESSAO, ITEM, LOTELIC, ACEITO)
          VALUES (:st, :t, :sessions, :it, NULL, DECODE(MOD(:r / 16, 10), 0, 'D', 1, 'F', 2, 'N', 'A'));
        it = it + 1;
      END
      i = i + 1;
    END
    m = m + 1;
  END
END^

/* Contracts and their amendments; agreements and theirs. */
EXECUTE BLOCK AS
  DECLARE m INTEGER;
  DECLARE i INTEGER;
  DECLARE c INTEGER = 0;
  DECLARE a INTEGER = 0;
  DECLARE v INTEGER = 0;
  DECLARE va INTEGER = 0;
  DECLARE e INTEGER;
  DECLARE d DATE;
  DECLARE n INTEGER = @CONTRACTS@;
  DECLARE ents INTEGER = @ENTITIES@;
  DECLARE suppliers INTEGER = @SUPPLIERS@;
  DECLARE r BIGINT = @SEED@;
BEGIN
  r = r + 404;
  m = 1;
  WHILE (m <= 12) DO
  BEGIN
    i = 0;
    WHILE (i < n) DO
    BEGIN
      r = MOD(r * 1103515245 + 12345, 2147483648);
      c = c + 1;
      e = IIF(i < 120, 1, 2 + MOD(i, ents - 1));
      d = DATEADD(DAY, MOD(r, 28), DATEADD(MONTH, m - 1, DATE '2015-01-01'));
      INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, VALCON, DTASSI, VIGENF, DTPUBL, OBJETI, NPROLI)
        VALUES (LPAD(:c, 6, '0') || '/2015', :e, 1 + MOD(:r, :suppliers), MOD(:r, 100000000) / 100.0,
                IIF(MOD(:c, 43) = 0, NULL, :d), IIF(MOD(:r, 47) = 0, NULL, :d + 365), :d + 3,
                IIF(MOD(:r, 53) = 0, NULL,
                    'Contratação de empresa para prestação de serviços de manutenção predial, limpeza e conservação das unidades da secretaria – contrato ' || :c),
                'PROC ' || LPAD(1 + MOD(:r, 150 * @S@ * :m), 6, '0') || '/2015');
      IF (MOD(i, 3) = 0) THEN
      BEGIN
        a = a + 1;
        INSERT INTO CONTRATOSADITAMENTO (ID, CONTRATO, TERMO, VALOR, DTLAN, DATAENCERRAMENTO, DESCRICAO)
          VALUES (:a, LPAD(1 + MOD(:r, :c), 6, '0') || '/2015', '9' || LPAD(:a, 5, '0') || '/2015',
                  DECODE(MOD(:r / 4, 3), 0, 0, 1, -1500.50, MOD(:r, 1000000) / 100.0), :d,
                  IIF(MOD(:r, 2) = 0, NULL, :d + 180),
                  IIF(MOD(:r, 59) = 0, NULL, 'Termo aditivo de prazo e valor, com reajuste pelo índice contratual e prorrogação da vigência.'));
      END
      IF (i < 100 * @S@) THEN
      BEGIN
        v = v + 1;
        e = IIF(i < 40, 1, 2 + MOD(i, ents - 1));
        INSERT INTO CADCONV (CONVENIO, EMPRESA, NUMCONV, ANO, TIPO, DATA, DTVENC, DTPUB, ESPECIF, CODIF, CODIF_CONC, CONTA,
                             VALOR, VALORCONTRAPARTIDA, LEGISLACAOTIPO)
          VALUES (:v, :e, 'CV' || LPAD(:v, 5, '0') || '/2015', 2015, IIF(MOD(:r, 5) = 0, '1', '2'), :d, :d + 365, :d + 4,
                  '  Termo de convênio para repasse de recursos à entidade parceira, destinado à execução do plano de trabalho nº ' || :v || '  ',
                  1 + MOD(:r / 2, :suppliers), :e, LPAD(:e, 5, '0') || '-' || (1 + MOD(:r, 5)),
                  MOD(:r, 10000000) / 10.0, MOD(:r, 100000) / 10.0, '' || (1 + MOD(:r / 16, 6)));
        IF (MOD(i, 10) < 3) THEN
        BEGIN
          va = va + 1;
          INSERT INTO CADCONVADITAMENTO (ID, CONVENIO, TERMO, DTLAN, DATAENCERRAMENTO, DTPUBL, VALOR, DESCRICAO)
            VALUES (:va, 1 + MOD(:r, :v), 'TAC' || LPAD(:va, 6, '0') || '/2015', :d, IIF(MOD(:r, 2) = 0, NULL, :d + 90),
                    :d + 2, DECODE(MOD(:r / 4, 3), 0, 0, MOD(:r, 100000) / 10.0),
                    'Aditivo ao convênio: prorrogação de prazo e suplementação do valor pactuado.');
        END
      END
      i = i + 1;
    END
    m = m + 1;
  END
END^

/* Budget changes by decree. */
EXECUTE BLOCK AS
  DECLARE m INTEGER;
  DECLARE i INTEGER;
  DECLARE dc INTEGER = 0;
  DECLARE e INTEGER;
  DECLARE d DATE;
  DECLARE ents INTEGER = @ENTITIES@;
  DECLARE r BIGINT = @SEED@;
BEGIN
  r = r + 505;
  m = 1;
  WHILE (m <= 12) DO
  BEGIN
    i = 0;
    WHILE (i < 200 * @S@) DO
    BEGIN
      r = MOD(r * 1103515245 + 12345, 2147483648);
      e = IIF(i < 80, 1, 2 + MOD(i, ents - 1));
      d = DATEADD(DAY, MOD(r, 28), DATEADD(MONTH, m - 1, DATE '2015-01-01'));
      IF (MOD(i, 10) = 0) THEN
      BEGIN
        dc = dc + 1;
        INSERT INTO CADDECRETO (DECRETO, EMPRESA, DTLAN, DESCRICAO)
          VALUES (LPAD(:dc, 6, '0'), :e, :d, 'Abre crédito suplementar e remaneja dotações.');
      END
      INSERT INTO DESALD (ID, FICHA, DECRETO, DTLAN, IE, VALOR)
        VALUES ((:m - 1) * 200 * @S@ + :i + 1, (:e - 1) * 60 + 1 + MOD(:r, 60), LPAD(:dc, 6, '0'), :d, 1 + MOD(:r / 8, 4),
                MOD(:r, 10000000) / 100.0 + 1);
      i = i + 1;
    END
    m = m + 1;
  END
END^

/* Commitments with their liquidations, payments, retentions and revenue entries. */
EXECUTE BLOCK AS
  DECLARE m INTEGER;
  DECLARE i INTEGER;
  DECLARE e INTEGER;
  DECLARE pk INTEGER = 0;
  DECLARE op INTEGER = 0;
  DECLARE split INTEGER = 0;
  DECLARE lanc INTEGER = 0;
  DECLARE q INTEGER;
  DECLARE liq INTEGER;
  DECLARE pay INTEGER;
  DECLARE dd INTEGER;
  DECLARE d DATE;
  DECLARE dl DATE;
  DECLARE ficha INTEGER;
  DECLARE amount NUMERIC(15,2);
  DECLARE part NUMERIC(15,2);
  DECLARE account VARCHAR(10);
  DECLARE tpem CHAR(2);
  DECLARE liquid NUMERIC(15,2);
  DECLARE paid NUMERIC(15,2);
  DECLARE cut NUMERIC(15,2);
  DECLARE sendable BOOLEAN;
  DECLARE base INTEGER;
  DECLARE tender INTEGER;
  DECLARE contract INTEGER;
  DECLARE lastFicha INTEGER;
  DECLARE lastAmount NUMERIC(15,2);
  DECLARE n INTEGER = @COMMITMENTS@;
  DECLARE own INTEGER = 2000;
  DECLARE ents INTEGER = @ENTITIES@;
  DECLARE suppliers INTEGER = @SUPPLIERS@;
  DECLARE r BIGINT = @SEED@;
BEGIN
  r = r + 606;
  m = 1;
  WHILE (m <= 12) DO
  BEGIN
    i = 0;
    WHILE (i < n) DO
    BEGIN
      r = MOD(r * 1103515245 + 12345, 2147483648);
      pk = pk + 1;
      e = IIF(i < own, 1, 2 + MOD(i, ents - 1));
      dd = MOD(r, 20);
      d = DATEADD(DAY, dd, DATEADD(MONTH, m - 1, DATE '2015-01-01'));
      ficha = (e - 1) * 60 + 1 + MOD(r / 4, 60);
      amount = MOD(r, 5000000) / 10.0 + 100;
      account = LPAD(e, 5, '0') || '-' || (1 + MOD(r / 8, 5));
      IF (MOD(i, 25) = 24) THEN
      BEGIN
        /* An annulment of the tenth of the commitment made just before that was left unliquidated,
           on that commitment's budget line. */
        INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, PKEMPA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO,
                            DESDOBRO, CATEC, CATEC_ANT, CODLO_ANT, CODIF, HISTO, PRODU)
          VALUES (:pk, LPAD(:pk, 8, '0'), :lastFicha, :d, IIF(MOD(:r, 2) = 0, 'AN', 'DA'), -:lastAmount / 10, :pk - 1,
                  '3', '3', '90', '39', '01', '339030001', NULL, NULL, 1 + MOD(:r, :suppliers), 1,
                  'Anulação parcial do empenho ' || LPAD(:pk - 1, 8, '0') || ' – saldo não utilizado.');
      END
      ELSE
      BEGIN
        tpem = DECODE(MOD(r / 16, 10), 0, 'ES', 1, 'GL', 2, 'AD', 3, 'RD', 'OR');
        /* A commitment names a tender and a contract of its own entity and month, as the files
           of that month list them; one that is never sent (kind 'RD', or on a line outside the
           budget) names neither. A contract without a signing date is never sent either. */
        sendable = (tpem <> 'RD' AND MOD(r / 4, 60) <> 59);
        /* Entity 1 owns the first rows of a month's batch of tenders (60) and contracts (120); the
           other rows go round the other entities, so e owns every (ents - 1)-th row from base. */
        base = 60 + MOD(e - 2 - 60 + 100 * (ents - 1), ents - 1);
        tender = (m - 1) * 150 * @S@ + 1
                 + IIF(e = 1, MOD(r, 60), base + (ents - 1) * MOD(r, (150 * @S@ - 1 - base) / (ents - 1) + 1));
        base = 120 + MOD(e - 2 - 120 + 100 * (ents - 1), ents - 1);
        contract = (m - 1) * 300 * @S@ + 1
                   + IIF(e = 1, MOD(r, 120), base + (ents - 1) * MOD(r, (300 * @S@ - 1 - base) / (ents - 1) + 1));
        INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, TPEM, VADEM, PKEMPA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO,
                            DESDOBRO, CATEC, CATEC_ANT, CODLO_ANT, CODIF, HISTO, PRODU, CONVENIO, TRANSFENTIDADE, NUMLIC,
                            LICIT, CONTRATO, FOLHA_CTRL_ID)
          VALUES (:pk, LPAD(:pk, 8, '0'), :ficha, :d, :tpem, :amount, NULL, '3', '3', '90', '39',
                  LPAD(1 + MOD(:r, 99), 2, '0'), '339030' || LPAD(1 + MOD(:r / 2, 200), 3, '0'),
                  IIF(MOD(:r, 17) = 0, '339030' || LPAD(1 + MOD(:r / 3, 200), 3, '0'), NULL),
                  IIF(MOD(:r, 19) = 0, (SELECT CODLO FROM DESDIS WHERE FICHA = :ficha), NULL), 1 + MOD(:r / 2, :suppliers),
                  1 + MOD(:r, 20),
                  'Aquisição de material e contratação de serviços para a manutenção das atividades da secretaria, conforme requisição nº '
                    || :pk || ' e processo administrativo correspondente, com entrega parcelada ao longo do exercício.',
                  IIF(MOD(:r / 32, 20) = 0, 1 + MOD(:r, 100 * @S@ * :m), NULL), IIF(MOD(:r / 32, 20) = 1, 1, NULL),
                  IIF(MOD(:r / 64, 5) = 0 AND :sendable, :tender, NULL),
                  DECODE(MOD(:r / 64, 5), 0, 'PREGÃO PRESENCIAL', 1, 'DISPENSA DE LICITAÇÃO', 2, 'INEXIGIBILIDADE', NULL),
                  IIF(MOD(:r / 128, 7) = 0 AND :sendable AND MOD(:contract, 43) <> 0, LPAD(:contract, 6, '0') || '/2015', NULL),
                  IIF(MOD(:r / 256, 10) = 0, :pk, NULL));
        /* Two liquidations, each paid in one split, with two retentions per payment. The
           commitment annulled next keeps a tenth unliquidated; a kind 'RD' commitment is not
           sent, so neither is its execution. A liquidation later annulled in part is paid only
           in what stays of it. */
        liquid = IIF(MOD(i, 25) = 23, amount - amount / 10, amount);
        lastFicha = ficha;
        lastAmount = amount;
        q = IIF(tpem = 'RD', 2, 0);
        WHILE (q < 2) DO
        BEGIN
          liq = 1 + q * 2;
          pay = liq + 1;
          part = IIF(q = 0, liquid / 2, liquid - part);
          cut = part / 10;
          paid = IIF(q = 1 AND MOD(r, 33) = 0, part - cut, part);
          dl = d + 2 + q * 3;
          op = op + 1;
          INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR)
            VALUES (:pk, :liq, 'LQ', IIF(:q = 1 AND MOD(:r, 33) = 0, 5, NULL), NULL, :dl, NULL, :part);
          INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR)
            VALUES (:pk, :pay, 'PG', NULL, :liq, :dl + 1, :dl + 1, :paid);
          INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG, HISTORICO) VALUES (:op, :e, :dl + 1, 'Pagamento do empenho ' || :pk);
          INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (:pk, :pay, :op);
          split = split + 1;
          INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, ORDPG, DTLAN, CONTA, VALOR, CHEQN)
            VALUES (:split, :e, :pk, :pay, :op, :dl + 1, :account, :paid, IIF(MOD(:r, 41) = 0, 'DESCONTO', 'OB ' || LPAD(:op, 6, '0')));
          INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (:pk, :pay, 100000 + (:e - 1) * 20 + 19, :paid * 0.11);
          INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (:pk, :pay, 100000 + (:e - 1) * 20 + 2, :paid * 0.03);
          lanc = lanc + 1;
          INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, FICHADEDUZ, PKEMP, NUMSUB, BALCO_PATRIM, HISTORICO)
            VALUES (:lanc, 100000 + (:e - 1) * 20 + 2, :dl + 1, :paid * 0.03, NULL, :pk, :pay, '4' || '1' || '1' || '000200',
                    'Retenção de IRRF do empenho ' || :pk);
          q = q + 1;
        END
        IF (MOD(r, 33) = 0 AND tpem <> 'RD') THEN
          /* The second liquidation partly annulled. */
          INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR)
            VALUES (:pk, 5, 'AL', 3, NULL, :dl + 2, NULL, -:cut);
        IF (MOD(r, 47) = 0 AND tpem <> 'RD') THEN
        BEGIN
          /* The first payment reversed, with its retentions. */
          part = liquid / 2;
          op = op + 1;
          INSERT INTO DESSUB (PKEMP, NUMSUB, TIPO, NUMSUBA, NUMLIQ, DATAE, DTPAG, VALOR)
            VALUES (:pk, 6, 'AP', 2, 1, :dl + 3, :dl + 3, -:part);
          INSERT INTO ORDPAG (ORDPG, EMPRESA, DTPAG, HISTORICO) VALUES (:op, :e, :dl + 3, 'Estorno de pagamento do empenho ' || :pk);
          INSERT INTO SUBORD (PKEMP, NUMSUB, ORDPG) VALUES (:pk, 6, :op);
          split = split + 1;
          INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, ORDPG, DTLAN, CONTA, VALOR, CHEQN)
            VALUES (:split, :e, :pk, 6, :op, :dl + 3, :account, -:part, 'TED DEVOLVIDA');
          INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (:pk, 6, 100000 + (:e - 1) * 20 + 19, -:part * 0.11);
          INSERT INTO DESCSUB (PKEMP, NUMSUB, FICHA, VALOR) VALUES (:pk, 6, 100000 + (:e - 1) * 20 + 2, -:part * 0.03);
        END
      END
      i = i + 1;
    END
    m = m + 1;
  END
END^

/* Ordinary revenue entries and account postings. */
EXECUTE BLOCK AS
  DECLARE m INTEGER;
  DECLARE i INTEGER;
  DECLARE e INTEGER;
  DECLARE j INTEGER;
  DECLARE lanc INTEGER;
  DECLARE id INTEGER = 0;
  DECLARE ie INTEGER;
  DECLARE d DATE;
  DECLARE amount NUMERIC(15,2);
  DECLARE n INTEGER = @POSTINGS@;
  DECLARE own INTEGER = 80000;
  DECLARE debit BOOLEAN;
  DECLARE ents INTEGER = @ENTITIES@;
  DECLARE r BIGINT = @SEED@;
BEGIN
  r = r + 707;
  SELECT MAX(NLANC) FROM RECEIT INTO :lanc;
  m = 1;
  WHILE (m <= 12) DO
  BEGIN
    i = 0;
    WHILE (i < n) DO
    BEGIN
      r = MOD(r * 1103515245 + 12345, 2147483648);
      j = MOD(r / 4, 4840);
      /* Postings come in pairs, as double entry makes them: the debit of an even row and the
         credit of the odd row after it share the entity, the date, the entry kind and the amount. */
      debit = (MOD(i, 2) = 0);
      IF (debit) THEN
      BEGIN
        e = IIF(i < own, 1, 2 + MOD(i, ents - 1));
        d = DATEADD(DAY, MOD(r, 28), DATEADD(MONTH, m - 1, DATE '2015-01-01'));
        ie = DECODE(MOD(r / 8, 25), 0, MOD(r, 2), 1, 32 + MOD(r, 3), 2 + MOD(r / 16, 30));
        amount = MOD(r, 10000000) / 100.0;
      END
      id = id + 1;
      INSERT INTO CONDIA_TCE (ID, UG, DATAE, BALCO, IE, DEBIT, CREDI, HISTORICO)
        VALUES (:id, :e, :d, (1 + MOD(:j, 8)) || (1 + MOD(:j / 8, 5)) || (1 + MOD(:j / 40, 4)) || LPAD(:j / 160 + 1, 4, '0') || '00',
                :ie, IIF(:debit, :amount, NULL), IIF(:debit, 0, :amount),
                'Lançamento contábil nº ' || :id);
      IF (MOD(i, 40) = 0) THEN
      BEGIN
        lanc = lanc + 1;
        INSERT INTO RECEIT (NLANC, FICHA, DTLAN, VAREC, FICHADEDUZ, PKEMP, NUMSUB, BALCO_PATRIM, HISTORICO)
          VALUES (:lanc, 100000 + (:e - 1) * 20 + 1 + MOD(:r, 18), :d, :amount,
                  IIF(MOD(:i, 400) = 0, 100000 + (:e - 1) * 20 + 1, NULL), NULL, NULL,
                  '4' || '1' || '1' || '000100', 'Arrecadação do dia');
      END
      i = i + 1;
    END
    m = m + 1;
  END
END^

SET TERM ; ^
COMMIT;

/* Indexes an installation of the suite keeps on the columns these tables are joined by. */
CREATE INDEX BENCH_DESPES_NUMLIC ON DESPES (NUMLIC);
CREATE INDEX BENCH_DESPES_CONVENIO ON DESPES (CONVENIO);
CREATE INDEX BENCH_DESPES_CONTRATO ON DESPES (CONTRATO);
CREATE INDEX BENCH_RECEIT_SUB ON RECEIT (PKEMP, NUMSUB);
CREATE INDEX BENCH_RATEIO_SUB ON RATEIO_PAGAMENTO (PKEMP, NUMSUB);
CREATE INDEX BENCH_ADITAMENTO_CONTRATO ON CONTRATOSADITAMENTO (CONTRATO);
CREATE INDEX BENCH_CONVADIT_CONVENIO ON CADCONVADITAMENTO (CONVENIO);
CREATE INDEX BENCH_PUBLICLIC_NUMLIC ON PUBLICLIC (NUMLIC);
CREATE INDEX BENCH_STATUS_LIC ON CADPRO_STATUS (NUMLIC, SESSAO);
CREATE INDEX BENCH_DESCON_BALCO ON DESCON (BALCO_TCE);
CREATE INDEX BENCH_DESFORCRC_CODIF ON DESFORCRC (CODIF);
CREATE INDEX BENCH_DESALD_FICHA ON DESALD (FICHA);
CREATE INDEX BENCH_CONDIA_BALCO ON CONDIA_TCE (BALCO);
COMMIT;
