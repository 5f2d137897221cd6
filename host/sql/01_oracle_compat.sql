-- The few Oracle forms that the module's statements use as they stand.
CREATE VIEW public.dual AS SELECT 'X'::varchar(1) AS dummy;

CREATE FUNCTION public.nvl(a anycompatible, b anycompatible) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT coalesce(a, b) $$;
