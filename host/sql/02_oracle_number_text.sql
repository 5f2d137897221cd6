-- Oracle's default text of a number, TO_CHAR(n) without a format: no trailing
-- zeros, no leading zero before the decimal separator (0.5 gives ",5"), and the
-- decimal separator of the session's language (a comma for PORTUGUESE, which
-- TARVO.SET_NLS_PARAMETERS sets; a point otherwise). NULL gives NULL. A single
-- expression, so that the planner inlines it.
CREATE FUNCTION public.to_char(p_numero numeric) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
  SELECT translate(CASE WHEN p_numero > -1 AND p_numero < 1 AND p_numero <> 0
                        THEN CASE WHEN p_numero < 0 THEN '-' ELSE '' END
                             || substr(trim_scale(abs(p_numero))::text, 2)
                        ELSE trim_scale(p_numero)::text END,
                   '.',
                   CASE WHEN current_setting('tarvo.nls', true) = 'PORTUGUESE' THEN ',' ELSE '.' END)
$$;
