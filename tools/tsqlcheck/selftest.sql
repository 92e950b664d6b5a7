--@ selftest:valid
SELECT concat(rtrim(e.nombre), ' ', e.ap_paterno) AS n, coalesce(e.sueldo, 0)
FROM empleados AS e WHERE e.empresa = ? AND e.codigo = '?' -- a ? in a comment stays
--@ selftest:valid-procedure-call
SET NOCOUNT ON; EXEC dbo.ExtraerPeriodo ?,?,?,?
--@ selftest:syntax
SELEC codigo FROM empleados WHERE empresa = ?
--@ selftest:limit
SELECT codigo FROM empleados WHERE empresa = ? LIMIT 1
--@ selftest:pipes
SELECT e.nombre || ' ' || e.ap_paterno FROM empleados AS e
--@ selftest:substr
SELECT substr(nombre, 1, 3) FROM empleados
--@ selftest:ifnull
SELECT ifnull(sueldo, 0) FROM empleados
--@ selftest:group_concat
SELECT group_concat(nombre) FROM empleados
--@ selftest:trim
SELECT trim(nombre) FROM empleados
